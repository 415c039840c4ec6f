/*
 * Keeps three lists of what windows contribute to a language switch: steps to run, bindings that
 * take the column names, and grids whose search bars share captions. Windows add their parts
 * through the Register functions, and each list stays sorted by place. The run functions walk one
 * list each, so the caller must run the steps before it hands out the names.
 */
#include "lang/gui/LanguagePass.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "platform/gui/QtText.h"

namespace sv {

namespace {

template <class Entry>
struct Registration {
    // Becomes null when the window is deleted, which is how a registration ends without the window
    // signing off.
    QPointer<QWidget> window;
    int place;
    Entry part;
};

template <class Entry>
class Registrations {
  public:
    void add(QWidget* window, int place, Entry entry) {
        dropDeleted();
        // upper_bound finds the spot behind equal places: with places 10, 20, 20 a new 20 goes
        // last and a new 10 goes second.
        const auto after =
            std::upper_bound(entries_.begin(), entries_.end(), place,
                             [](int p, const Registration<Entry>& other) { return p < other.place; });
        entries_.insert(after, {window, place, std::move(entry)});
    }
    // Visits each part whose window still exists. A copy is walked, so that a
    // call may make or delete windows.
    template <class Visit>
    void forEach(const Visit& visit) {
        dropDeleted();
        const std::vector<Registration<Entry>> entries = entries_;
        // The pointers in the copy are checked again at each turn, as an earlier visit may have
        // deleted the window. Parts registered during the walk wait for the next one.
        for (const Registration<Entry>& registered : entries)
            if (registered.window)
                visit(registered.window.data(), registered.part);
    }

  private:
    void dropDeleted() {
        std::erase_if(entries_, [](const Registration<Entry>& registered) { return !registered.window; });
    }
    std::vector<Registration<Entry>> entries_;
};

Registrations<LanguageStep>& steps() {
    static Registrations<LanguageStep> registered;
    return registered;
}

Registrations<ColumnHeaderBinding>& bindings() {
    static Registrations<ColumnHeaderBinding> registered;
    return registered;
}

Registrations<std::vector<const char*>>& searchBarGrids() {
    static Registrations<std::vector<const char*>> registered;
    return registered;
}

}  // namespace

void RegisterLanguageStep(QWidget* window, int place, LanguageStep step) {
    steps().add(window, place, std::move(step));
}

void RegisterColumnHeaderBinding(QWidget* window, int place, ColumnHeaderBinding binding) {
    bindings().add(window, place, std::move(binding));
}

// Only the pointers are stored, so the names must outlive the registration, as string literals do.
void RegisterSearchBarGrids(QWidget* window, int place, std::vector<const char*> grids) {
    searchBarGrids().add(window, place, std::move(grids));
}

void RunLanguageSteps() {
    steps().forEach([](QWidget*, const LanguageStep& step) { step(); });
}

void HandOutColumnHeaders(const ColumnHeaderTexts& names) {
    bindings().forEach([&names](QWidget*, const ColumnHeaderBinding& binding) { binding(names); });
}

void ForEachSearchBarGrid(const std::function<void(QWidget* window, const char* grid)>& visit) {
    searchBarGrids().forEach([&visit](QWidget* window, const std::vector<const char*>& grids) {
        for (const char* grid : grids) visit(window, grid);
    });
}

QString ColumnName(const ColumnHeaderTexts& names, int item) {
    return platform::toQString(names[static_cast<size_t>(item)]);
}

}  // namespace sv
