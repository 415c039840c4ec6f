/*
 * Builds rows of closures that carry one setting between the store and a control, and runs them at
 * start-up and close. Each bind function adds a row that can read the setting into its control,
 * write the control back, or write the schema's default. Reading picks the rows of one step and
 * sorts them; writing takes the whole table in the order it was added.
 */
#include "settings/gui/SettingsBinding.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <string>

#include "platform/gui/QtText.h"
#include "settings/gui/PaneSizes.h"

namespace sv {
namespace {

// An action is no widget, so the loop climbs its parents to the nearest widget, whose top-level
// window gives the first half of the name. If no parent is a widget, the topmost object's name is
// used. The name is fixed when the row is added, so object names must be set before binding.
std::string targetName(const QObject* control) {
    const QObject* window = control;
    while (window->parent() && !window->isWidgetType()) window = window->parent();
    if (const auto* widget = qobject_cast<const QWidget*>(window))
        window = widget->window();
    return window->objectName().toStdString() + "." + control->objectName().toStdString();
}

}  // namespace

void SettingsBindings::add(SettingBinding row) {
    rows_.push_back(std::move(row));
}

void SettingsBindings::bindCheck(StartupStep step, int order, Setting setting, QAction* item) {
    add({targetName(item), step, order,
         [=](const SettingsStore& store) { item->setChecked(readSettingBool(store, setting)); },
         [=](SettingsStore& store) { writeSettingBool(store, setting, item->isChecked()); },
         [=](SettingsStore& store) {
             // Defaults are kept as text: exactly "1" writes true, and anything else, an empty
             // default included, writes false.
             writeSettingBool(store, setting, settingSpec(setting).defaultText == "1");
         }});
}

void SettingsBindings::bindCheck(StartupStep step, int order, Setting setting, QAbstractButton* box) {
    add({targetName(box), step, order,
         [=](const SettingsStore& store) { box->setChecked(readSettingBool(store, setting)); },
         [=](SettingsStore& store) { writeSettingBool(store, setting, box->isChecked()); },
         [=](SettingsStore& store) {
             writeSettingBool(store, setting, settingSpec(setting).defaultText == "1");
         }});
}

void SettingsBindings::bindText(StartupStep step, int order, Setting setting, QLineEdit* edit) {
    add({targetName(edit), step, order,
         [=](const SettingsStore& store) {
             edit->setText(platform::toQString(readSettingText(store, setting)));
         },
         [=](SettingsStore& store) { writeSettingText(store, setting, edit->text().toStdString()); },
         [=](SettingsStore& store) { writeSettingText(store, setting, settingSpec(setting).defaultText); }});
}

void SettingsBindings::bindText(StartupStep step, int order, Setting setting, QComboBox* box) {
    add({targetName(box), step, order,
         [=](const SettingsStore& store) {
             // An editable box takes the text as it is, even when no entry matches it.
             box->setCurrentText(platform::toQString(readSettingText(store, setting)));
         },
         [=](SettingsStore& store) { writeSettingText(store, setting, box->currentText().toStdString()); },
         [=](SettingsStore& store) { writeSettingText(store, setting, settingSpec(setting).defaultText); }});
}

void SettingsBindings::bindIndex(StartupStep step, int order, Setting setting, QComboBox* box) {
    add({targetName(box), step, order,
         [=](const SettingsStore& store) {
             const int32_t index = readSettingInteger(store, setting);
             const int32_t fallback = settingDefaultInteger(setting);
             // -1 is valid and means nothing selected. With three entries, a stored 5 is refused
             // and a default of 0 selected instead; if the default does not fit either, the
             // selection stays as it is. The range is checked at read time, so the box must be
             // filled before its step runs.
             if (index >= -1 && index < box->count())
                 box->setCurrentIndex(index);
             else if (fallback >= -1 && fallback < box->count())
                 box->setCurrentIndex(fallback);
         },
         [=](SettingsStore& store) { writeSettingInteger(store, setting, box->currentIndex()); },
         [=](SettingsStore& store) { writeSettingInteger(store, setting, settingDefaultInteger(setting)); }});
}

void SettingsBindings::bindInteger(StartupStep step, int order, Setting setting, std::function<int32_t()> get,
                                   std::function<void(int32_t)> set) {
    // There is no control to name here, only a getter and a setter, so the row is called after its
    // section and value name.
    add({std::string(settingSpec(setting).section) + "/" + std::string(settingSpec(setting).name), step,
         order,
         [=](const SettingsStore& store) {
             // Widths and heights are read against the desktop as it is when the row runs, not
             // when it was bound.
             const SettingKind kind = settingSpec(setting).kind;
             set(kind == SettingKind::Width || kind == SettingKind::Height
                     ? readSettingSize(store, setting, CurrentDesktop())
                     : readSettingInteger(store, setting));
         },
         [=](SettingsStore& store) { writeSettingInteger(store, setting, get()); },
         [=](SettingsStore& store) { writeSettingInteger(store, setting, settingDefaultInteger(setting)); }});
}

void SettingsBindings::readStep(const SettingsStore& store, StartupStep step) const {
    // These point into rows_, so a row's read must not add rows: growing the vector would leave
    // them dangling.
    std::vector<const SettingBinding*> inStep;
    for (const SettingBinding& row : rows_)
        if (row.step == step && row.read)
            inStep.push_back(&row);
    std::stable_sort(inStep.begin(), inStep.end(),
                     [](const SettingBinding* a, const SettingBinding* b) { return a->order < b->order; });
    // Rows read before a failure keep their new values; those after it in the step leave their
    // controls untouched.
    try {
        for (const SettingBinding* row : inStep) row->read(store);
    } catch (...) {
        // The step ends here; the next one still runs.
    }
}

void SettingsBindings::writeAll(SettingsStore& store) const {
    for (const SettingBinding& row : rows_) {
        if (!row.write)
            continue;
        // A failed write falls back to the default inside a second guard, because that write can
        // throw as well. A row without writeDefault writes nothing more.
        try {
            row.write(store);
        } catch (...) {
            try {
                if (row.writeDefault)
                    row.writeDefault(store);
            } catch (...) {
                // Nothing sensible is left to write for this row.
            }
        }
    }
}

}  // namespace sv
