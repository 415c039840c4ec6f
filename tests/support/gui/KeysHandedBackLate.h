#pragma once
// Keys as an assistive client's bridge lets them through: it holds each key
// press and release the window system delivers, asks the screen reader
// whether it wants the key, and hands the key back to its window once
// answered. A shortcut acts as its key comes, before the bridge holds the key,
// so Alt typed with a letter reaches the window after the letter has acted.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "WaitFor.h"

namespace sv::test {

class KeysHandedBackLate : public QObject {
  public:
    KeysHandedBackLate() { QCoreApplication::instance()->installEventFilter(this); }
    ~KeysHandedBackLate() override { QCoreApplication::instance()->removeEventFilter(this); }
    KeysHandedBackLate(const KeysHandedBackLate&) = delete;
    KeysHandedBackLate& operator=(const KeysHandedBackLate&) = delete;

    // The screen reader answers: every key held goes back to its window, in
    // the order the keys came; true once all of them were delivered.
    [[nodiscard]] bool HandBack() {
        for (auto& [target, key] : std::exchange(held_, {}))
            if (target) {
                handedBack_.insert(key.get());
                QCoreApplication::postEvent(target, key.release());
            }
        return WaitFor([this] { return handedBack_.empty(); });
    }

  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (handedBack_.erase(event) > 0 || !event->spontaneous() ||
            (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        held_.emplace_back(target,
                           std::make_unique<QKeyEvent>(key->type(), key->key(), key->modifiers(), key->text(),
                                                       key->isAutoRepeat(), key->count()));
        return true;
    }

  private:
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QKeyEvent>>> held_;
    std::set<const QEvent*> handedBack_;
};

}  // namespace sv::test
