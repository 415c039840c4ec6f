// Every text a window shows comes from the language file. The program starts
// in English and switches to a language that marks each text with its key;
// then every window is opened and each text it shows must be made of marked
// texts, signs and data.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QToolButton>

#include <map>
#include <set>
#include <string>

#include "EveryWindow.h"
#include "FaultList.h"
#include "MarkerLanguage.h"
#include "MenuThroughWindow.h"
#include "ProgramHome.h"
#include "ProgressJobSteps.h"
#include "TagEditorFiles.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "formats/dispatch/FileTypes.h"
#include "formats/records/GenreList.h"
#include "formats/records/GenreNames.h"
#include "lang/TextKeys.h"
#include "platform/Paths.h"
#include "platform/ProductTitle.h"
#include "platform/gui/GridView.h"
#include "platform/gui/QtText.h"
#include "platform/gui/StandardButtons.h"
#include "settings/gui/OptionsWidgets.h"

namespace sv {
namespace {

using platform::toQString;

// A caption without the underlined letter's marker, as a person reads it.
QString WithoutMnemonic(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

// A marked text as a pattern: its placeholders stand for whatever data the
// program filled in.
QRegularExpression MarkedPattern(const TextKey& key) {
    static const QRegularExpression placeholder(QStringLiteral("%[-0-9.:]*[a-zA-Z]"));
    const QString marked = WithoutMnemonic(test::Marked(key));
    QString pattern;
    qsizetype from = 0;
    for (auto match = placeholder.globalMatch(marked); match.hasNext();) {
        const QRegularExpressionMatch at = match.next();
        pattern += QRegularExpression::escape(marked.mid(from, at.capturedStart() - from)) +
                   QStringLiteral("[^\\[]*");
        from = at.capturedEnd();
    }
    return QRegularExpression(pattern + QRegularExpression::escape(marked.mid(from)));
}

// What is left of `text` once every marked text in it is taken out: the
// signs, numbers and data the program put around them, or a text no
// language file gave. A marked text the program cut short ("Copy / Move
// Files" of "Copy / Move Files...") is taken out as far as it goes.
QString Unmarked(const QString& text) {
    static const std::map<QString, const TextKey*> keys = [] {
        std::map<QString, const TextKey*> all;
        for (const TextKey& key : AllTextKeys())
            all.try_emplace(QStringLiteral("[[%1/%2]]")
                                .arg(toQString(std::string(key.section)), toQString(std::string(key.key))),
                            &key);
        return all;
    }();
    QString rest = WithoutMnemonic(text);
    for (qsizetype at = rest.indexOf(QStringLiteral("[[")); at >= 0;
         at = rest.indexOf(QStringLiteral("[["), at)) {
        const qsizetype end = rest.indexOf(QStringLiteral("]]"), at);
        if (end < 0)
            break;
        qsizetype length = end + 2 - at;
        if (const auto found = keys.find(rest.mid(at, length)); found != keys.end()) {
            const QRegularExpressionMatch whole = MarkedPattern(*found->second)
                                                      .match(rest, at, QRegularExpression::NormalMatch,
                                                             QRegularExpression::AnchorAtOffsetMatchOption);
            const QString marked = WithoutMnemonic(test::Marked(*found->second));
            if (whole.hasMatch())
                length = whole.capturedLength();
            else
                while (at + length < rest.size() && length < marked.size() &&
                       rest[at + length] == marked[length])
                    ++length;
        }
        rest.remove(at, length);
    }
    return rest;
}

bool HasLetters(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// Names that are data wherever they show: the program's own name, a file
// type's extension in capitals ("FLAC"), genre names, font families, and a
// word of the naming-pattern language ("%ARTIST").
bool IsName(const QString& text) {
    static const std::set<QString> names = [] {
        std::set<QString> all = {toQString(std::string(ProductTitle))};
        for (const FileTypeRow& row : FileTypeRows())
            for (std::string_view mask : row.masks)
                if (mask.size() > 2)
                    all.insert(toQString(std::string(mask.substr(2))).toUpper());
        for (std::string_view genre : kGenreNames) all.insert(toQString(std::string(genre)));
        for (std::string_view genre : lbGenres) all.insert(toQString(std::string(genre)));
        for (const QString& family : QFontDatabase::families()) all.insert(family);
        return all;
    }();
    static const QRegularExpression patternWord(QStringLiteral("^%[A-Z]+$"));
    return names.contains(text.trimmed()) || patternWord.match(text.trimmed()).hasMatch();
}

// A label in the value column of a form shows what the window is about (a
// file's name, the program's version), not a caption.
bool IsFormValue(const QLabel* label) {
    const QWidget* holder = label->parentWidget();
    if (!holder)
        return false;
    for (const QFormLayout* form : holder->findChildren<QFormLayout*>()) {
        int row = -1;
        QFormLayout::ItemRole role{};
        form->getWidgetPosition(const_cast<QLabel*>(label), &row, &role);
        if (row >= 0)
            return role == QFormLayout::FieldRole;
    }
    return false;
}

// The window an object belongs to: a menu belongs to the window it drops from.
QWidget* OwnerWindow(QObject* object) {
    for (QObject* at = object; at; at = at->parent())
        if (auto* widget = qobject_cast<QWidget*>(at);
            widget && widget->isWindow() && !qobject_cast<QMenu*>(widget))
            return widget;
    return nullptr;
}

// An action's hint shows where the action is a tool bar's button.
bool HintShown(const QAction* action) {
    const QList<QObject*> shownOn = action->associatedObjects();
    return std::any_of(shownOn.begin(), shownOn.end(), [](const QObject* on) {
        const auto* menu = qobject_cast<const QMenu*>(on);
        return qobject_cast<const QToolBar*>(on) || qobject_cast<const QToolButton*>(on) ||
               (menu && menu->toolTipsVisible());
    });
}

QString LabelText(const QLabel* label) {
    return label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text())
               ? label->text()
               : QTextDocumentFragment::fromHtml(label->text()).toPlainText();
}

// Lists whose entries are data: a box that takes typed values (a genre, a
// server, a template), the languages on offer (each named as its file is).
bool ListsData(const QComboBox* box) {
    return box->isEditable() || box->objectName() == QLatin1StringView("cbLanguages");
}

class ShownTexts {
  public:
    void collect(QWidget* window) {
        QList<QObject*> objects = window->findChildren<QObject*>();
        objects.prepend(window);
        for (QObject* object : objects)
            if (OwnerWindow(object) == window)
                collectFrom(window, object);
    }
    void add(const std::string& where, const QString& text) { shown_.emplace_back(where, text); }
    // Each text with letters that no language text gave and that is no data:
    // a name, a path on disk, or a value some grid of the program holds.
    std::set<std::string> faults() const {
        std::set<std::string> faults;
        for (const auto& [where, text] : shown_) {
            const QString rest = Unmarked(text).trimmed();
            if (HasLetters(rest) && !IsName(text) && !IsName(rest) && !gridValues_.contains(rest) &&
                !(rest.startsWith(QLatin1Char('/')) && QFileInfo::exists(rest)))
                faults.insert(where + ": '" + text.toStdString() + "'");
        }
        return faults;
    }

  private:
    void collectFrom(QWidget* window, QObject* object) {
        const std::string where = window->objectName().toStdString() + " " +
                                  object->metaObject()->className() + " '" +
                                  object->objectName().toStdString() + "'";
        const auto shows = [&](const char* what, const QString& text) { add(where + " " + what, text); };
        // The toolkit's file chooser and the scroll arrows it adds to a tab bar speak the
        // toolkit's language; the chooser's title is the program's.
        if ((qobject_cast<QFileDialog*>(window) && object != window) ||
            qobject_cast<QTabBar*>(object->parent()))
            return;
        if (auto* widget = qobject_cast<QWidget*>(object)) {
            shows("hint", widget->toolTip());
            shows("name", widget->accessibleName());
            shows("description", widget->accessibleDescription());
            if (widget->isWindow())
                shows("title", widget->windowTitle());
        }
        if (auto* action = qobject_cast<QAction*>(object)) {
            if (action->actionGroup() && action->actionGroup()->parent() &&
                action->actionGroup()->parent()->objectName() == QLatin1StringView("mLanguage"))
                return;  // a language, named as its file is
            shows("caption", action->text());
            if (HintShown(action))
                shows("hint", action->toolTip());
        }
        if (auto* menu = qobject_cast<QMenu*>(object))
            shows("title", menu->title());
        if (auto* button = qobject_cast<QAbstractButton*>(object);
            button && !qobject_cast<FontSample*>(button))
            shows("caption", button->text());
        if (auto* label = qobject_cast<QLabel*>(object); label && !IsFormValue(label))
            shows("caption", LabelText(label));
        if (auto* box = qobject_cast<QGroupBox*>(object))
            shows("title", box->title());
        if (auto* edit = qobject_cast<QLineEdit*>(object))
            shows("placeholder", edit->placeholderText());
        if (auto* number = qobject_cast<QSpinBox*>(object)) {
            shows("prefix", number->prefix());
            shows("suffix", number->suffix());
        }
        if (auto* tabs = qobject_cast<QTabBar*>(object))
            for (int i = 0; i < tabs->count(); ++i) {
                shows("tab", tabs->tabText(i));
                shows("tab hint", tabs->tabToolTip(i));
            }
        if (auto* box = qobject_cast<QComboBox*>(object); box && !ListsData(box))
            for (int i = 0; i < box->count(); ++i) shows("entry", box->itemText(i));
        if (auto* list = qobject_cast<QListWidget*>(object))
            for (int i = 0; i < list->count(); ++i) shows("entry", list->item(i)->text());
        if (auto* grid = qobject_cast<platform::GridView*>(object)) {
            for (int col = 0; col < grid->grid().colCount(); ++col) {
                shows("header", toQString(grid->grid().cell(col, 0)));
                for (int row = 1; row < grid->grid().rowCount(); ++row)
                    gridValues_.insert(toQString(grid->grid().cell(col, row)).trimmed());
            }
        } else if (auto* header = qobject_cast<QHeaderView*>(object); header && header->model()) {
            for (int i = 0; i < header->count(); ++i)
                shows("header", header->model()->headerData(i, header->orientation()).toString());
        }
        if (auto* bar = qobject_cast<QStatusBar*>(object))
            shows("status", bar->currentMessage());
    }

    std::vector<std::pair<std::string, QString>> shown_;
    std::set<QString> gridValues_;
};

class EveryShownText : public test::ProgramTest {
  protected:
    void PrepareHome(const TempTree& tree) override {
        tree.file("app/Languages/Marker.lng", test::MarkerLanguageFile());
    }
    void SetUp() override {
        ProgramTest::SetUp();
        test::SetCatalogRows(2);
        test::SetCatalogRowFile(1, files_.both);
        frmMain->CatalogView().setSelectedRows({1});
    }

  private:
    test::TagEditorFiles files_;
};

TEST_F(EveryShownText, EveryWindowShowsOnlyTextsOfTheLanguageChosenLast) {
    // Every window is first shown in English, so that one that writes its texts only
    // as it is made or first shown keeps English after the switch, as a user would see.
    test::VisitEveryWindow(script(), home().root(), [](QWidget*) {});
    ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item("mLangMarker")));
    ShownTexts shown;
    const size_t askedBefore = script().asked().size();
    test::VisitEveryWindow(script(), home().root(), [&shown](QWidget* window) { shown.collect(window); });
    // The messages and the titles of the choosers the windows asked for on the way.
    using Kind = platform::DialogKind;
    for (size_t i = askedBefore; i < script().asked().size(); ++i) {
        const platform::DialogRequest& asked = script().asked()[i];
        if (asked.kind == Kind::Modal || asked.kind == Kind::FileManager)
            continue;
        shown.add("asked " + asked.caption.toStdString(), asked.caption);
        if (asked.kind <= Kind::YesNoCancel)
            shown.add("message " + asked.caption.toStdString(), asked.text);
    }
    EXPECT_TRUE(shown.faults().empty()) << test::Listed(shown.faults());
}

// Message boxes and dialogs built with the toolkit's standard buttons show
// the language's words on them.
TEST_F(EveryShownText, StandardButtonsSpeakTheLanguageChosen) {
    ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item("mLangMarker")));
    QMessageBox box(QMessageBox::Question, QString(), QString(),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    platform::TitleStandardButtons(box);
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Close);
    platform::TitleStandardButtons(buttons);
    const std::pair<QAbstractButton*, const TextKey&> expected[] = {
        {box.button(QMessageBox::Yes), texts::ButtonYes},
        {box.button(QMessageBox::No), texts::ButtonNo},
        {box.button(QMessageBox::Cancel), texts::ButtonCancel},
        {buttons.button(QDialogButtonBox::Ok), texts::ButtonOk},
        {buttons.button(QDialogButtonBox::Close), texts::ButtonClose},
    };
    for (const auto& [button, text] : expected) {
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), test::Marked(text));
    }
}

}  // namespace
}  // namespace sv
