/*
 * Builds the shared widgets of a window around an editable template box, and runs the jobs that
 * fill or thin out its file list. The box holds the working list of templates: the button handlers
 * copy it out, let free functions decide the change, and put the outcome back. A derived window
 * has to call AddStatusBar and BuildTemplateRow before the methods that use their widgets, which
 * don't check for null. For a job, the derived class supplies the grids and options, and
 * RunListWorker adds the per-call values before handing them to the step.
 */
#include "rename/gui/TemplateWindow.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

#include "jobs/gui/Progress.h"
#include "lang/TextKeys.h"
#include "platform/TextFormat.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/PathLabel.h"
#include "platform/gui/QtText.h"
#include "rename/TemplateList.h"
#include "rename/gui/PlaceholderLabel.h"
#include "settings/ProgramGlobals.h"
#include "settings/SettingsStore.h"
#include "texttools/gui/ToolDialogParts.h"

namespace sv {

TemplateWindow::TemplateWindow(QWidget* owner, const char* name, const QString& caption, QSize size,
                               int textToolTarget)
    : TForm(owner, name, caption, size), textToolTarget_(textToolTarget) {
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    column_ = new QVBoxLayout(this);
    // Without margins the menu bar and status bar reach the window's edges.
    column_->setContentsMargins(0, 0, 0, 0);
    menu = new QMenuBar(this);
    column_->setMenuBar(menu);
    // The destructor clears this same slot, so the registry doesn't keep a pointer to a destroyed
    // window.
    SetTextToolTargetWindow(textToolTarget_, this);
}

TemplateWindow::~TemplateWindow() {
    SetTextToolTargetWindow(textToolTarget_, nullptr);
}

// Searches all descendants by object name and returns null if no action matches. ReadItemChecks
// and WriteItemChecks use the result unchecked, so the names in their tables must belong to
// actions already built.
QAction* TemplateWindow::Item(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name));
}

// The bar is appended to the column, so call this after adding whatever should stand above it.
void TemplateWindow::AddStatusBar() {
    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("AdvStatusBar"));
    for (size_t i = 0; i < statusPanels.size(); ++i) {
        // The last panel shows the current row's path.
        statusPanels[i] = i == 2 ? new platform::PathLabel(statusBar_) : new QLabel(statusBar_);
        statusPanels[i]->setObjectName(QStringLiteral("StatusBar%1").arg(i));
        statusPanels[i]->setMinimumWidth(i == 0 ? 160 : 200);
        // Panel 2 has the stretch factor and takes the spare width; the other two don't grow with
        // the window.
        statusBar_->addWidget(statusPanels[i], i == 2 ? 1 : 0);
    }
    statusBar_->setSizeGripEnabled(true);
    column_->addWidget(statusBar_);
}

// The row is returned without being placed, so the caller must add it to a layout.
QHBoxLayout* TemplateWindow::BuildTemplateRow(QWidget* panel, const char* labelName, const char* labelCaption,
                                              const char* boxName, const char* text) {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QString::fromLatin1(labelCaption), panel);
    label->setObjectName(QString::fromLatin1(labelName));
    row->addWidget(label);
    templateBox_ = new QComboBox(panel);
    templateBox_->setObjectName(QString::fromLatin1(boxName));
    label->setBuddy(templateBox_);
    templateBox_->setEditable(true);
    // Pressing Enter in the box would otherwise add the typed text to the list, bypassing
    // AddTemplate.
    templateBox_->setInsertPolicy(QComboBox::NoInsert);
    templateBox_->setMaxVisibleItems(12);
    templateBox_->setEditText(QString::fromLatin1(text));
    UseSharedEditMenu(templateBox_->lineEdit());
    row->addWidget(templateBox_, 1);
    btnAddTemplate = new QPushButton(QStringLiteral("+"), panel);
    btnAddTemplate->setObjectName(QStringLiteral("btnAddTemplate"));
    btnAddTemplate->setToolTip(QStringLiteral("Add template"));
    btnDelTemplate = new QPushButton(QStringLiteral("-"), panel);
    btnDelTemplate->setObjectName(QStringLiteral("btnDelTemplate"));
    btnDelTemplate->setToolTip(QStringLiteral("Delete current template"));
    for (QPushButton* button : {btnAddTemplate, btnDelTemplate}) {
        button->setFixedWidth(28);
        // In a dialog, push buttons are auto-default, so Enter in the template box could otherwise
        // press "+".
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    connect(btnAddTemplate, &QPushButton::clicked, this, &TemplateWindow::btnAddTemplateClick);
    connect(btnDelTemplate, &QPushButton::clicked, this, &TemplateWindow::btnDelTemplateClick);
    return row;
}

QGroupBox* TemplateWindow::BuildPlaceholderPanel(QWidget* panel, std::span<const PlaceholderSpec> specs) {
    auto* templates = new QGroupBox(QStringLiteral("Templates:"), panel);
    templates->setObjectName(QStringLiteral("AdvPanelTemplates"));
    auto* labels = new QGridLayout(templates);
    labels->setVerticalSpacing(1);
    constexpr int Rows = 6;
    int index = 0;
    for (const PlaceholderSpec& spec : specs) {
        auto* label = new PlaceholderLabel(QString::fromLatin1(spec.placeholder), spec.name, templates,
                                           [this](const QString& text) { PlaceholderClick(text); });
        auto* description = new QLabel(QString::fromLatin1(spec.description), templates);
        description->setObjectName(QString::fromLatin1(spec.descriptionName));
        // The descriptions are bold, so that the clickable placeholders stand apart from them.
        QFont bold = description->font();
        bold.setBold(true);
        description->setFont(bold);
        label->setBuddy(description);
        // Cells fill downwards, then move two grid columns right, one for the placeholder and one
        // for its description. Index 7 lands in row 7 % 6 = 1, with the label in column 2 and the
        // description in column 3.
        labels->addWidget(label, index % Rows, (index / Rows) * 2);
        labels->addWidget(description, index % Rows, (index / Rows) * 2 + 1);
        placeholderLabels.push_back(label);
        ++index;
    }
    return templates;
}

// Returns the stored entries in display order; text merely typed into the box isn't among them.
std::vector<std::string> TemplateWindow::Templates() const {
    std::vector<std::string> list;
    for (int i = 0; i < templateBox_->count(); ++i)
        list.push_back(platform::toStdString(templateBox_->itemText(i)));
    return list;
}

void TemplateWindow::ShowTemplates(const std::vector<std::string>& list, const std::string& current) {
    templateBox_->clear();
    for (const std::string& entry : list) templateBox_->addItem(platform::toQString(entry));
    // Set last, because adding the first item to an empty combo box selects it and overwrites the
    // edit text. `current` need not be in the list.
    templateBox_->setEditText(platform::toQString(current));
}

void TemplateWindow::btnAddTemplateClick() {
    std::vector<std::string> list = Templates();
    const QString text = templateBox_->currentText();
    // AddTemplate works on a copy, so its result alone decides whether the box gains an entry; on
    // false the list stays as it was.
    if (AddTemplate(list, platform::toStdString(text)))
        templateBox_->addItem(text);
    templateBox_->setEditText(text);
}

void TemplateWindow::btnDelTemplateClick() {
    std::vector<std::string> list = Templates();
    // RemoveTemplate changes the copy and returns the text to show next, so the box is rebuilt
    // from both.
    const std::string next = RemoveTemplate(list, platform::toStdString(templateBox_->currentText()));
    ShowTemplates(list, next);
}

void TemplateWindow::PlaceholderClick(const QString& placeholder) {
    QLineEdit* line = templateBox_->lineEdit();
    // A selection is passed as the range to replace; without one the range is empty at the cursor,
    // so a cursor at 3 gives start 3 and length 0. Both are read before setText, which drops the
    // selection and moves the cursor to the end.
    const int start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    const int length = line->hasSelectedText() ? static_cast<int>(line->selectedText().size()) : 0;
    const TemplateEditResult result = InsertPlaceholder(platform::toStdString(line->text()), start, length,
                                                        platform::toStdString(placeholder));
    line->setText(platform::toQString(result.text));
    line->setCursorPosition(result.caret);
}

void TemplateWindow::ShowStatus(const platform::StringGrid& grid, int total,
                                const std::function<std::string(int)>& path) {
    const int selected = total > 0 ? static_cast<int>(grid.selectedRows().size()) : 0;
    const std::string format = Text(texts::SelectedOfTotalFormat);
    statusPanels[0]->setText(
        platform::toQString(platform::formatLocalized(format, "%d of %d Items selected", {selected, total})));
    const platform::GridRect selection = grid.selection();
    // Row 0 is the header, so the row is held between 1 and the last one: with 5 rows, a top of 0
    // gives 1 and a top of 9 gives 4. The inner max keeps the bounds valid for a header-only grid,
    // where row 1 then fails the test below and the panels go blank.
    const int row = std::clamp(selection.top, 1, std::max(1, grid.rowCount() - 1));
    const bool shown = total > 0 && row < grid.rowCount();
    statusPanels[1]->setText(shown ? platform::toQString(grid.cellView(std::max(selection.left, 0), row))
                                   : QString());
    // `path` is called just for a row that exists, so callers need no range check for an empty
    // list.
    statusPanels[2]->setText(shown ? platform::toQString(path(row)) : QString());
}

void TemplateWindow::RunListWorker(RenamingWorkerStep step, JobOwner owner, const std::string& caption,
                                   const std::string& text, const std::vector<std::string>* files,
                                   const std::vector<std::string>* present, int start) {
    RenamingWorkerInputs inputs = ListWorkerInputs();
    inputs.files = files;
    inputs.present = present;
    inputs.start = start;
    // This is the window the step works for, whereas the `owner` parameter belongs to the progress
    // job and may be another window, as when listing before this one is shown.
    inputs.owner = this;
    // The lambda captures locals by reference, so RunThreadedJob must not return before the step
    // has finished.
    RunThreadedJob(caption, text, owner, [&](ProgressPos& worker) { step(worker, inputs); });
}

void TemplateWindow::ReadItemChecks(const SettingsStore& store, std::span<const ItemSetting> items) {
    // Changing a check emits the action's toggled signal, so handlers already connected run while
    // the settings load.
    for (const auto& [name, setting] : items) Item(name)->setChecked(readSettingBool(store, setting));
}

void TemplateWindow::WriteItemChecks(SettingsStore& store, std::span<const ItemSetting> items) const {
    for (const auto& [name, setting] : items) writeSettingBool(store, setting, Item(name)->isChecked());
}

void TemplateWindow::showEvent(QShowEvent* event) {
    // Taken before the base handler, so the panel is in the column when that runs; `statusBar_`
    // must exist by then.
    playerHost_.Take(column_, statusBar_);
    TForm::showEvent(event);
}

void TemplateWindow::done(int result) {
    // Returned before the base call ends the dialog, so the panel is back by the time the code
    // that opened the window continues.
    playerHost_.GiveBack();
    TForm::done(result);
}

}  // namespace sv
