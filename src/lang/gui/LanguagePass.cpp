#include "lang/gui/LanguagePass.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "platform/gui/QtText.h"

namespace sv {

namespace {

template <class Call>
struct Registration {
    QPointer<QWidget> window;
    int place;
    Call call;
};

template <class Call>
class Registrations {
  public:
    void add(QWidget* window, int place, Call call) {
        dropDeleted();
        const auto after =
            std::upper_bound(entries_.begin(), entries_.end(), place,
                             [](int p, const Registration<Call>& entry) { return p < entry.place; });
        entries_.insert(after, {window, place, std::move(call)});
    }
    // Runs each call whose window still exists. A copy is walked, so that a
    // call may make or delete windows.
    template <class... Args>
    void run(const Args&... args) {
        dropDeleted();
        const std::vector<Registration<Call>> entries = entries_;
        for (const Registration<Call>& entry : entries)
            if (entry.window)
                entry.call(args...);
    }

  private:
    void dropDeleted() {
        std::erase_if(entries_, [](const Registration<Call>& entry) { return !entry.window; });
    }
    std::vector<Registration<Call>> entries_;
};

Registrations<LanguageStep>& steps() {
    static Registrations<LanguageStep> registered;
    return registered;
}

Registrations<ColumnHeaderBinding>& bindings() {
    static Registrations<ColumnHeaderBinding> registered;
    return registered;
}

}  // namespace

void RegisterLanguageStep(QWidget* window, int place, LanguageStep step) {
    steps().add(window, place, std::move(step));
}

void RegisterColumnHeaderBinding(QWidget* window, int place, ColumnHeaderBinding binding) {
    bindings().add(window, place, std::move(binding));
}

void RunLanguageSteps() {
    steps().run();
}

void HandOutColumnHeaders(const ColumnHeaderTexts& names) {
    bindings().run(names);
}

QString ColumnName(const ColumnHeaderTexts& names, int item) {
    return platform::toQString(names[static_cast<size_t>(item)]);
}

}  // namespace sv
