#pragma once
// An option more than one window shows: the record holds the value, and each
// window that shows it subscribes, so none of them reads another's controls.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace sv {

template <typename T>
class OptionRecord {
  public:
    using Listener = std::function<void(const T&)>;

    explicit OptionRecord(T initial = T{}) : value_(std::move(initial)) {}

    const T& value() const { return value_; }

    // Stores the value and tells every subscriber. An unchanged value tells no
    // one, so two controls that follow each other settle after one round.
    void set(const T& value) {
        if (value == value_)
            return;
        value_ = value;
        // A listener may subscribe or unsubscribe others while it is told:
        // each id is looked up again before it is called.
        std::vector<int> ids;
        for (const auto& entry : listeners_) ids.push_back(entry.first);
        for (int id : ids) {
            const auto found = std::find_if(listeners_.begin(), listeners_.end(),
                                            [id](const auto& entry) { return entry.first == id; });
            if (found != listeners_.end()) {
                const Listener listener = found->second;
                listener(value_);
            }
        }
    }

    // Returns the id that unsubscribes it.
    int subscribe(Listener listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void unsubscribe(int id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }

  private:
    T value_;
    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

}  // namespace sv
