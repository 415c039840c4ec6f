// The tag editor as a screen reader meets it: every field named by its
// caption, in the language shown, and text that assistive technology puts into
// a field taken as the user's own edit.
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "ProgramHome.h"
#include "ReadTags.h"
#include "TagEditorFiles.h"
#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "app/Main.h"
#include "settings/ProgramGlobals.h"
#include "tagedit/gui/TagEditor.h"

using namespace sv;

namespace {

// Names as text, so that a failure shows them.
using NamedFields = std::vector<std::pair<std::string, QObject*>>;

// Every shown interface under `node`, as a screen reader walks the window.
void Walk(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& out) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (child == nullptr || child->state().invisible)
            continue;
        out.push_back(child);
        Walk(child, out);
    }
}

std::vector<QAccessibleInterface*> Descendants(QAccessibleInterface* node) {
    std::vector<QAccessibleInterface*> out;
    Walk(node, out);
    return out;
}

// What a screen reader calls the field: its name; a list box, whose name is
// the entry it shows, is called by the caption it is labelled by.
std::string CalledBy(QAccessibleInterface* field) {
    if (field->role() == QAccessible::ComboBox) {
        const auto labels = field->relations(QAccessible::Label);
        return labels.isEmpty() ? std::string() : labels.front().first->text(QAccessible::Name).toStdString();
    }
    return field->text(QAccessible::Name).toStdString();
}

// The fields under `node` with the names a screen reader reads out.
NamedFields FieldsUnder(QAccessibleInterface* node) {
    NamedFields fields;
    for (QAccessibleInterface* item : Descendants(node)) {
        const QAccessible::Role role = item->role();
        if (role == QAccessible::EditableText || role == QAccessible::ComboBox || role == QAccessible::List)
            fields.emplace_back(CalledBy(item), item->object());
    }
    std::sort(fields.begin(), fields.end());
    return fields;
}

NamedFields Sorted(NamedFields fields) {
    std::sort(fields.begin(), fields.end());
    return fields;
}

// The part of the window that holds the check box of that caption: a tag's field group.
QAccessibleInterface* GroupOf(QAccessibleInterface* window, const QString& checkBoxCaption) {
    for (QAccessibleInterface* item : Descendants(window))
        if (item->role() == QAccessible::CheckBox && item->text(QAccessible::Name) == checkBoxCaption)
            return item->parent();
    return nullptr;
}

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

class TagEditAccessible : public test::AccessibleProgramTest {
  protected:
    void PrepareHome(const TempTree& tree) override {
        tree.file("app/Languages/German.lng",
                  "[TagsEditor]\n77=Künstler\n80=Stil\n90=Liedtext\n100=Bildkommentar\n");
    }
    void OpenOn(const std::vector<std::string>& paths) {
        frmTagEdit->AdvTabSet->setCurrentIndex(1);
        frmTagEdit->mRefreshInCatalog->setChecked(false);
        frmTagEdit->AddFiles(paths, {}, frmTagEdit);
        frmTagEdit->show();
        ASSERT_TRUE(test::WaitForExposed(frmTagEdit));
    }
    static NamedFields ID3v1Fields(const std::string& artist, const std::string& genre) {
        TfrmTagEdit& e = *frmTagEdit;
        return Sorted({{artist, e.edArtist1},
                       {"Title", e.edName1},
                       {"Album", e.edAlbum1},
                       {"Year", e.edYear1},
                       {"Track #", e.edTrack1},
                       {genre, e.cbGenre1},
                       {"Comment", e.edComment}});
    }
    static NamedFields ExtendedFields(const std::string& artist, const std::string& genre) {
        TfrmTagEdit& e = *frmTagEdit;
        return Sorted({{artist, e.edArtist2},
                       {"Title", e.edName2},
                       {"Album", e.edAlbum2},
                       {"Year", e.edYear2},
                       {"Track #", e.edTrack2},
                       {genre, e.cbGenre2},
                       {genre, e.cbGenre2->lineEdit()},
                       {"Comment", e.memComment},
                       {"Composer", e.edComposer},
                       {"Original Artist", e.edOriginalArtist},
                       {"Copyright", e.edCopyright},
                       {"URL", e.edURL},
                       {"Encoded by", e.edCodedBy}});
    }

    test::TagEditorFiles files;
};

}  // namespace

// Whatever tag a row carries, each field is found by its caption in the group
// of its tag, and no field of the window is left without a name.
TEST_F(TagEditAccessible, EveryFieldIsNamedByItsCaption) {
    OpenOn({files.both, files.ogg, files.flac, files.wma, files.ape});
    QAccessibleInterface* window = Accessible(frmTagEdit);
    ASSERT_NE(window, nullptr);
    const std::pair<int, QString> rows[] = {
        {1, "ID3v2 Tags"}, {2, "OGG Tags"}, {3, "FLAC Tags"}, {4, "WMA Tags"}, {5, "APE Tags"}};
    for (const auto& [row, caption] : rows) {
        SCOPED_TRACE(caption.toStdString());
        frmTagEdit->sg.setSelection({0, row, 0, row});
        ASSERT_EQ(frmTagEdit->cbID3v2->text(), caption);
        QAccessibleInterface* id3v1 = GroupOf(window, "ID3v1 Tags");
        QAccessibleInterface* extended = GroupOf(window, caption);
        ASSERT_NE(id3v1, nullptr);
        ASSERT_NE(extended, nullptr);
        EXPECT_EQ(FieldsUnder(id3v1), ID3v1Fields("Artist", "Genre"));
        EXPECT_EQ(FieldsUnder(extended), ExtendedFields("Artist", "Genre"));
    }
    NamedFields everywhere = ID3v1Fields("Artist", "Genre");
    for (const auto& field : ExtendedFields("Artist", "Genre")) everywhere.push_back(field);
    everywhere.emplace_back("Lyrics", frmTagEdit->memSongText);
    everywhere.emplace_back("Image", frmTagEdit->ThList);
    everywhere.emplace_back("Image Comment", frmTagEdit->edPicComment);
    EXPECT_EQ(FieldsUnder(window), Sorted(everywhere));

    // The names follow the language, captions and hints alike.
    frmMain->LoadLanguage(AppFolder + "/Languages/German.lng");
    EXPECT_EQ(FieldsUnder(GroupOf(window, "ID3v1 Tags")), ID3v1Fields("Künstler", "Stil"));
    EXPECT_EQ(FieldsUnder(GroupOf(window, "APE Tags")), ExtendedFields("Künstler", "Stil"));
    EXPECT_EQ(Accessible(frmTagEdit->memSongText)->text(QAccessible::Name), "Liedtext");
    EXPECT_EQ(Accessible(frmTagEdit->edPicComment)->text(QAccessible::Name), "Bildkommentar");
}

// With several rows selected every field shows "<No Changes>". A screen reader
// puts text into the fields through their accessible interfaces, without a key;
// then the user types at the end of each. What the reader put in stays, with
// the typed key after it, and reaches every row and file that takes the field.
TEST_F(TagEditAccessible, TextSetThroughAccessibilityIsTheUsersEdit) {
    const std::vector<std::string> paths = {files.both, files.v2, files.ogg};
    OpenOn(paths);
    // The grid's selection change leaves field writes held until a field is entered.
    frmTagEdit->sg.setSelection({0, 1, 0, 3});
    ASSERT_EQ(frmTagEdit->edArtist2->text(), QStringLiteral("<No Changes>"));

    const auto replace = [](QWidget* field, const QString& text) {
        QAccessibleInterface* node = Accessible(field);
        ASSERT_NE(node->editableTextInterface(), nullptr);
        const int length = node->textInterface()->characterCount();
        node->editableTextInterface()->replaceText(0, length, text);
    };
    const auto deleteThenInsert = [](QWidget* field, const QString& text) {
        QAccessibleInterface* node = Accessible(field);
        node->editableTextInterface()->deleteText(0, node->textInterface()->characterCount());
        node->editableTextInterface()->insertText(0, text);
    };
    const auto setValue = [](QWidget* field, const QString& text) {
        Accessible(field)->setText(QAccessible::Value, text);
    };
    TfrmTagEdit& e = *frmTagEdit;
    struct Case {
        QWidget* field;  // what the reader sets
        QWidget* typedInto;
        std::function<void(QWidget*, const QString&)> set;
        QString text;
    };
    const Case cases[] = {
        {e.edArtist2, e.edArtist2, replace, "Read Artist"},
        {e.edArtist1, e.edArtist1, setValue, "Read One"},
        {e.edComposer, e.edComposer, deleteThenInsert, "Read Composer"},
        {e.cbGenre2->lineEdit(), e.cbGenre2, setValue, "Read Genre"},
        {e.memComment, e.memComment, replace, "Read Comment"},
        {e.memSongText, e.memSongText, replace, "Read Lyrics"},
    };
    for (const Case& c : cases) c.set(c.field, c.text);
    for (const Case& c : cases) {
        ASSERT_TRUE(test::FocusInWindow(c.typedInto));
        ASSERT_TRUE(test::KeyThroughWindow(c.typedInto, Qt::Key_End));
        ASSERT_TRUE(test::KeyThroughWindow(c.typedInto, Qt::Key_Exclam));
    }
    EXPECT_EQ(e.edArtist2->text(), "Read Artist!");
    EXPECT_EQ(e.edArtist1->text(), "Read One!");
    EXPECT_EQ(e.edComposer->text(), "Read Composer!");
    EXPECT_EQ(e.cbGenre2->currentText(), "Read Genre!");
    EXPECT_EQ(e.memComment->toPlainText(), "Read Comment!");
    EXPECT_EQ(e.memSongText->toPlainText(), "Read Lyrics!");

    // Save Tags by its keys, the focus still in the last field typed into.
    ASSERT_TRUE(test::KeyThroughWindow(frmTagEdit, Qt::Key_Return, Qt::ControlModifier));
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const StructTags tags = test::ReadTags(path, irmID3v2);
        EXPECT_EQ(tags.Artist, "Read Artist!");
        EXPECT_EQ(tags.Composer, "Read Composer!");
        EXPECT_EQ(tags.Genre, "Read Genre!");
        EXPECT_EQ(tags.Comment, "Read Comment!");
        EXPECT_EQ(tags.Lyrics, "Read Lyrics!");
    }
    EXPECT_EQ(test::ReadTags(files.both, irmID3v1).Artist, "Read One!");
    EXPECT_EQ(test::ReadTags(files.v2, irmID3v1).Artist, "");
}
