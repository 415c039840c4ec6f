// The picture list of the editor on real MP3 files with 0, 1 and 3 pictures.
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QtTest/QTest>

#include "ProgramHome.h"
#include "TagEditorFiles.h"
#include "TagFrames.h"
#include "TypeThroughWindow.h"
#include "app/Main.h"
#include "platform/SafeFile.h"
#include "platform/gui/Dialogs.h"
#include "tagedit/EditorRows.h"
#include "tagedit/TagPictures.h"
#include "tagedit/gui/Picture.h"
#include "tagedit/gui/TagEditor.h"

using namespace sv;

namespace {

// The picture is encoded in memory by Qt's own writer for the given format name, so the tests need
// no image files. Its 6 by 4 pixels are the "6x4" expected later in lblPicSizePix. The string
// takes the length from the byte array, so zero bytes inside the image survive.
std::string ImageBytes(const char* format, QColor colour) {
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

// A GIF of two frames, which the viewer can animate.
std::string AnimatedGif() {
    return std::string(
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF"
        "\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
        "\x21\xF9\x04\x00\x0A\x00\x00\x00\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00"
        "\x21\xF9\x04\x00\x0A\x00\x00\x00\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x4C\x01\x00"
        "\x3B",
        82);
}

// Builds the body of an ID3v2 picture frame: a zero byte for the text encoding, the MIME type
// ended by a zero, the picture type, the description ended by a zero, then the raw image. The
// zeros are made with std::string(1, '\0') because appending the literal "\0" would add nothing.
// With "image/png" and "two" the image starts at offset 1 + 9 + 1 + 1 + 3 + 1 = 16.
std::pair<std::string, std::string> Apic(const std::string& mime, const std::string& description,
                                         const std::string& data) {
    return {"APIC", std::string(1, '\0') + mime + std::string(1, '\0') + "\x03" + description +
                        std::string(1, '\0') + data};
}

// Puts the editor on one file, which lands in row 1 of both grids, below the heading row. It can
// be called again within a test to change to another file.
void OpenOn(const std::string& file) {
    // Cutting down to the heading first drops the row of a file opened earlier; setting two rows
    // over two would change nothing.
    frmTagEdit->sg.setRowCount(1);
    frmTagEdit->sgid3v1.setRowCount(1);
    frmTagEdit->sg.setRowCount(2);
    frmTagEdit->sgid3v1.setRowCount(2);
    frmTagEdit->AdvTabSet->setCurrentIndex(1);
    frmTagEdit->AddFiles({file}, {}, frmTagEdit);
    // The four numbers are left, top, right and bottom, so this is column 0 of row 1.
    frmTagEdit->sg.setSelection({0, 1, 0, 1});
    // Calling the handler outright fills the fields and the picture list even if the selection is
    // the same as before.
    frmTagEdit->sgSelectionChanged();
}

// An OK answer with one chosen path, to be queued before the action that opens the file dialog.
platform::DialogReply Paths(const std::string& path) {
    return {.answer = platform::DialogAnswer::Ok, .paths = {QString::fromStdString(path)}};
}

}  // namespace

class TagEditorPictureList : public test::ProgramTest {};

// Adding writes into the file at once, without Save Tags. Saving the picture out again then shows
// that the image was stored as it came.
TEST_F(TagEditorPictureList, AnAddedPictureIsListedAndSavedByteForByte) {
    const test::TagEditorFiles files;
    const std::string jpeg = files.dir.write("front.jpg", ImageBytes("JPEG", Qt::red));
    OpenOn(files.v2);
    // The file starts without pictures, so the label carries no count and the type label is
    // hidden.
    EXPECT_EQ(frmTagEdit->ThList->count(), 0);
    EXPECT_EQ(frmTagEdit->lblSongImg->text(), QStringLiteral("Image"));
    EXPECT_TRUE(frmTagEdit->lblPicType->isHidden());

    platform::ScriptedDialogs dialogs;
    dialogs.reply(Paths(jpeg));
    frmTagEdit->mOpenPic->trigger();
    ASSERT_EQ(frmTagEdit->ThList->count(), 1);
    EXPECT_EQ(frmTagEdit->lblSongImg->text(), QStringLiteral("Image [1/1]"));
    EXPECT_EQ(frmTagEdit->lblPicSizePix->text(), QStringLiteral("6x4"));
    // The picture is in the file already: nothing waits for Save Tags.
    EXPECT_FALSE(HasUnsavedEditorRows(frmTagEdit->sg));
    EXPECT_FALSE(HasUnsavedEditorRows(frmTagEdit->sgid3v1));

    // The chosen name has no extension; the picture is expected under the same name with ".jpg"
    // added.
    const std::string target = (files.dir.path() / "copy").string();
    dialogs.reply(
        {.answer = platform::DialogAnswer::Ok, .paths = {QString::fromStdString(target)}, .filterIndex = 1});
    frmTagEdit->mSavePic->trigger();
    // Comparing bytes rather than pixels would catch a JPEG that was decoded and encoded again on
    // the way.
    EXPECT_EQ(platform::readWholeFile(target + ".jpg"), platform::readWholeFile(jpeg));
}

// Three pictures of different formats and descriptions make it visible which one went and whether
// the others changed places.
TEST_F(TagEditorPictureList, DeletingOneOfThreeKeepsTheOthersInOrderAndTheID3v1Tag) {
    const test::TagEditorFiles files;
    const std::string jpeg = ImageBytes("JPEG", Qt::blue);
    const std::string png = ImageBytes("PNG", Qt::green);
    const std::string gif = AnimatedGif();
    const std::string v1Tag = test::id3v1Tag("V1 Title", "V1 Artist");
    // The length 7 counts the zero encoding byte and the six letters of "Artist"; without it the
    // string would end at that zero and be empty.
    const std::string file =
        files.dir.write("three.mp3", test::id3v2Tag(3, {{"TPE1", std::string("\0Artist", 7)},
                                                        Apic("image/jpeg", "one", jpeg),
                                                        Apic("image/png", "two", png),
                                                        Apic("image/gif", "three", gif)}) +
                                         test::mpegFrames(10) + v1Tag);
    OpenOn(file);
    ASSERT_EQ(frmTagEdit->ThList->count(), 3);
    // Opening a row makes its first picture current, hence 1 of 3 and the description "one".
    EXPECT_EQ(frmTagEdit->lblSongImg->text(), QStringLiteral("Image [1/3]"));
    EXPECT_EQ(frmTagEdit->edPicComment->text(), QStringLiteral("one"));
    EXPECT_EQ(frmTagEdit->lblPicType->text(), QStringLiteral("jpeg"));

    // Two selected: the description box shows the marker.
    frmTagEdit->ThList->item(1)->setSelected(true);
    EXPECT_EQ(frmTagEdit->edPicComment->text().toStdString(), frmTagEdit->NoChangesMarker());

    // The viewer shows the GIF, animated; Esc closes it.
    frmTagEdit->ThList->setCurrentRow(2, QItemSelectionModel::ClearAndSelect);
    // ClearAndSelect above leaves only the third picture selected, so the viewer opens on the GIF.
    // A still picture would not do here, since Movie is checked as well.
    frmTagEdit->mPicFullSizeClick();
    EXPECT_TRUE(frmTagImg->isVisible());
    EXPECT_NE(frmTagImg->Movie, nullptr);
    EXPECT_EQ(frmTagImg->windowTitle(), QStringLiteral("three"));
    // Nothing in the viewer takes the focus but itself.
    ASSERT_TRUE(test::FocusInWindow(frmTagImg));
    ASSERT_TRUE(test::KeyThroughWindow(frmTagImg, Qt::Key_Escape));
    EXPECT_FALSE(frmTagImg->isVisible());

    frmTagEdit->ThList->setCurrentRow(1, QItemSelectionModel::ClearAndSelect);
    // Run before the two visibility checks, which look at the menu entries offered for a single
    // selected picture.
    frmTagEdit->mPicClick();
    EXPECT_TRUE(frmTagEdit->mPicDel->isVisible());
    EXPECT_FALSE(frmTagEdit->mPicDelDiz->isVisible());
    frmTagEdit->mPicDel->trigger();

    // Read back from the file, not from the list, so the checks hold for what was really written.
    const std::vector<TagPicture> left = ReadTagPictures(file);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].description, "one");
    EXPECT_EQ(left[0].data, jpeg);
    EXPECT_EQ(left[1].description, "three");
    EXPECT_EQ(left[1].data, gif);
    const std::string bytes = platform::readWholeFile(file);
    // An ID3v1 tag is the last 128 bytes of a file, so it must still stand there unchanged
    // although the tag in front shrank.
    EXPECT_EQ(bytes.substr(bytes.size() - 128), v1Tag);
    EXPECT_EQ(frmTagEdit->ThList->count(), 2);
    // After a deletion each description is followed by a line break, the last one too.
    EXPECT_EQ(frmTagEdit->sg.cell(teImageComment, 1), "one\r\nthree\r\n");
    EXPECT_EQ(frmTagEdit->lblSongImg->text(), QStringLiteral("Image [1/2]"));
    // The deletion is already in the file, so it must not leave the row waiting for Save Tags.
    EXPECT_FALSE(IsEditorRowUnsaved(frmTagEdit->sg, 1));
}

// Deleting a picture writes the file at once, but a text typed into another cell is still only in
// the grid. The row must therefore stay marked, or closing would lose that text without a
// question.
TEST_F(TagEditorPictureList, DeleteSelectedKeepsAnUnsavedEditOfTheRowUnsaved) {
    const test::TagEditorFiles files;
    const std::string jpeg = ImageBytes("JPEG", Qt::blue);
    const std::string file = files.dir.write(
        "one.mp3",
        test::id3v2Tag(3, {{"TPE1", std::string("\0Artist", 7)}, Apic("image/jpeg", "one", jpeg)}) +
            test::mpegFrames(10));
    OpenOn(file);
    ASSERT_EQ(frmTagEdit->ThList->count(), 1);
    // Set in the grid only, with no save after it; this alone makes the row unsaved.
    frmTagEdit->sg.setCell(teComposer, 1, "Not yet saved");
    frmTagEdit->ThList->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    frmTagEdit->mPicDel->trigger();
    EXPECT_TRUE(ReadTagPictures(file).empty());
    EXPECT_TRUE(IsEditorRowUnsaved(frmTagEdit->sg, 1));

    // Closing asks, as after adding pictures or deleting them all.
    script().replyAnswer(platform::DialogAnswer::Cancel);
    // Counted from here, so that messages of earlier steps do not matter. The Cancel answer is
    // queued first because reject asks at once.
    const size_t asked = script().asked().size();
    frmTagEdit->reject();
    ASSERT_EQ(script().asked().size(), asked + 1);
    EXPECT_EQ(script().asked().back().kind, platform::DialogKind::YesNoCancel);
}

// A tag as iTunes writes it holds frames id3lib does not know (TCMP, TSO2):
// Delete Current Image removes the picture all the same and keeps every other
// frame; a tag that cannot be written says why in the message.
TEST_F(TagEditorPictureList, DeleteCurrentImageOfAnITunesTagAndWhyOneCannotBe) {
    const test::TagEditorFiles files;
    const std::string jpeg = ImageBytes("JPEG", Qt::blue);
    // These frames must come back with the same ids, bytes and order. Each length counts the zero
    // bytes inside: COMM has 1 + 3 + 8 + 1 + 18 = 31. The TCMP text is split in two literals
    // because "\01" would be read as one octal character.
    const std::vector<std::pair<std::string, std::string>> others = {
        {"TIT2", std::string("\0Title", 6)},
        {"COMM", std::string("\0engiTunNORM\0 00000A2F 000009C5", 31)},
        {"TCMP", std::string("\0"
                             "1",
                             2)},
        {"TSO2", std::string("\0Artist", 7)}};
    std::vector<std::pair<std::string, std::string>> frames = others;
    // Index 3 puts the picture between TCMP and TSO2, so frames on both sides of the removed one
    // are checked.
    frames.insert(frames.begin() + 3, Apic("image/jpeg", "front", jpeg));
    const std::string file = files.dir.write("itunes.mp3", test::id3v2Tag(3, frames) + test::mpegFrames(10));
    OpenOn(file);
    // The delete button is clicked through the window, so the window has to be shown.
    frmTagEdit->show();
    ASSERT_EQ(frmTagEdit->ThList->count(), 1);
    frmTagEdit->ThList->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    const size_t asked = script().asked().size();
    ASSERT_TRUE(test::ClickThroughWindow(frmTagEdit->sbtnDelPic));
    EXPECT_EQ(script().asked().size(), asked) << "no message";
    EXPECT_EQ(frmTagEdit->ThList->count(), 0);
    EXPECT_EQ(frmTagEdit->sg.cell(teImage, 1), "");
    // Raw ids and bodies are compared, so a frame that was dropped, moved or encoded anew makes
    // the test fail.
    std::vector<std::pair<std::string, std::string>> left;
    for (const test::RawFrame& frame : test::rawID3v2(platform::readWholeFile(file)).frames)
        left.emplace_back(frame.id, frame.body);
    EXPECT_EQ(left, others);

    // A tag that claims more than the file holds is read in part and never written.
    std::string claiming = test::id3v2Tag(3, frames) + test::mpegFrames(2);
    // Bytes 6 to 9 of an ID3v2 header hold the tag size with seven bits in each byte: 100000 = 6 *
    // 16384 + 13 * 128 + 32, stored as 0, 6, 13, 32.
    claiming.replace(6, 4, test::syncsafe32(100000));
    const std::string cut = files.dir.write("claiming.mp3", claiming);
    OpenOn(cut);
    ASSERT_EQ(frmTagEdit->ThList->count(), 1);
    frmTagEdit->ThList->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    ASSERT_TRUE(test::ClickThroughWindow(frmTagEdit->sbtnDelPic));
    // One message more than before the first deletion, which asked nothing.
    ASSERT_EQ(script().asked().size(), asked + 1);
    const QString message = script().asked().back().text;
    EXPECT_TRUE(message.contains(QStringLiteral("claims 100000 bytes"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("the file was left unchanged"))) << message.toStdString();
    EXPECT_EQ(platform::readWholeFile(cut), claiming);
    // The refused picture stays in the list because it is still in the file.
    EXPECT_EQ(frmTagEdit->ThList->count(), 1);
}
