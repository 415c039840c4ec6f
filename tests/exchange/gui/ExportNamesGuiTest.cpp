// A catalog naming a file whose name is not UTF-8, exported as a web page and as
// XML through the export window: the file is written, well-formed, the name
// shown with U+FFFD, the page's link still naming the file's own bytes, and
// the user told how many rows were shown so.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QLineEdit>
#include <QRadioButton>
#include <QXmlStreamReader>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProgramHome.h"
#include "TypeThroughWindow.h"
#include "app/CreateWindows.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "exchange/gui/Export.h"
#include "platform/SafeFile.h"
#include "platform/gui/Dialogs.h"

using namespace sv;

namespace {

// What a strict XML reader finds in an exported file.
struct ReadBack {
    // The text of a cell is joined over the elements nested in it, so a name inside a link counts
    // as the text of its cell.
    std::vector<std::string> texts;  // of each `cell` element, in document order
    std::vector<std::string> links;  // every href attribute
    // Stays empty when the whole file was read as well-formed XML.
    std::string error;
};

// Walks the file once, collecting cell texts and links. After an error the reader reports its end,
// so the loop stops there and what was read up to that point is returned together with the error.
ReadBack ReadExported(const std::string& path, const QString& cell) {
    QXmlStreamReader reader(QByteArray::fromStdString(platform::readWholeFile(path)));
    ReadBack back;
    QString text;
    // Counts the open elements from the cell inwards, 0 being outside. For <td><a>x</a></td> it
    // goes 1, 2, 1, 0, and the text is stored only on the return to 0.
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (reader.name() == cell)
                text.clear();
            if (reader.name() == cell || depth > 0)
                ++depth;
            if (reader.attributes().hasAttribute(QStringLiteral("href")))
                back.links.push_back(
                    reader.attributes().value(QStringLiteral("href")).toString().toStdString());
        } else if (depth > 0 && reader.isCharacters()) {
            text += reader.text();
        } else if (reader.isEndElement() && depth > 0 && --depth == 0) {
            // Reached only at the end tag of the cell itself. The condition lowers the depth as it
            // is tested, so its parts must stay in this order: other events, and end tags outside
            // a cell, must not change the count.
            back.texts.push_back(text.toStdString());
        }
    }
    if (reader.hasError())
        back.error = reader.errorString().toStdString();
    return back;
}

// Compares whole texts, so a name with anything added or missing does not count as found.
bool Holds(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class ExportNamesGui : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        folder = home().tree().folder("music");
        StringGrid& sg = frmMain->CatalogView();
        ClearCatalogGrid(sg);
        sg.setRowCount(4);
        for (int r = 1; r <= 3; ++r) {
            // The byte E9 followed by a space is not valid UTF-8, so row 2 alone has a name that
            // cannot be shown as it is. The space also ends the \x escape in the literal.
            const std::string name = r == 2 ? "caf\xe9 2.mp3" : "song " + std::to_string(r) + ".mp3";
            // The files are really made, because the web page test checks that its link leads to
            // an existing one.
            std::ofstream(folder + name, std::ios::binary) << "not audio";
            sg.setCell(ccArtist, r, "Artist " + std::to_string(r));
            sg.setCell(ccFileName, r, name);
            sg.setCell(ccFilePath, r, folder);
        }
        CopyCatalogToMaster(sg, frmMain->CatalogMaster());
        // With a single row selected the window offers to export all rows, which
        // ExportThroughWindow relies on.
        sg.setSelection({0, 1, 0, 1});
        CatalogSaved = true;
    }

    // The export window as a person uses it: the path typed, Enter pressed.
    void ExportThroughWindow(int filterIndex, const std::string& path) {
        frmExport->ExportDialogFilterIndex = filterIndex;
        frmExport->show();
        ASSERT_TRUE(frmExport->rbtnExportAll->isChecked());
        ASSERT_TRUE(test::TypeThroughWindow(frmExport->edPath, path));
        ASSERT_TRUE(test::KeyThroughWindow(frmExport->edPath, Qt::Key_Return));
    }

    // Looks at the last dialog asked for. The message must count exactly the one row, in the
    // singular, and `extra` is the part of it that differs between the two forms.
    void ExpectToldOfOneRow(const char* extra) {
        ASSERT_FALSE(script().asked().empty());
        const platform::DialogRequest& told = script().asked().back();
        EXPECT_EQ(told.kind, platform::DialogKind::Information);
        EXPECT_TRUE(told.text.contains(QStringLiteral("1 row holds a name whose bytes are not UTF-8")))
            << told.text.toStdString();
        EXPECT_TRUE(told.text.contains(QString::fromUtf8(extra))) << told.text.toStdString();
    }

    std::string folder;
};

TEST_F(ExportNamesGui, AWebPageIsWrittenWithTheNameReplacedAndItsLinkOpeningTheFile) {
    const std::string path = home().tree().path("catalog.html");
    ExportThroughWindow(3, path);
    ASSERT_TRUE(std::filesystem::exists(path)) << "nothing written";
    EXPECT_FALSE(frmExport->isVisible());
    const ReadBack page = ReadExported(path, QStringLiteral("td"));
    EXPECT_EQ(page.error, "");
    // One undecodable byte gives one U+FFFD, and the rest of the name is kept.
    EXPECT_TRUE(Holds(page.texts, "caf\uFFFD 2.mp3"));
    EXPECT_TRUE(Holds(page.texts, "song 3.mp3"));
    // One link for each row, in catalog order, so index 1 is the file of row 2.
    ASSERT_EQ(page.links.size(), 3u);
    // The link names the file by its own bytes.
    ASSERT_TRUE(page.links[1].starts_with("file://"));
    const QByteArray linked =
        QByteArray::fromPercentEncoding(QByteArray::fromStdString(page.links[1].substr(7)));
    EXPECT_EQ(linked.toStdString(), folder + "caf\xe9 2.mp3");
    EXPECT_TRUE(std::filesystem::exists(linked.toStdString()));
    ExpectToldOfOneRow("Its link still opens the file.");
}

TEST_F(ExportNamesGui, AnXmlFileIsWrittenWellFormedWithTheNameReplaced) {
    const std::string path = home().tree().path("catalog.xml");
    ExportThroughWindow(8, path);
    ASSERT_TRUE(std::filesystem::exists(path)) << "nothing written";
    // In this form each value stands in a `field` element, where the web page uses `td`.
    const ReadBack xml = ReadExported(path, QStringLiteral("field"));
    EXPECT_EQ(xml.error, "");
    EXPECT_TRUE(Holds(xml.texts, "caf\uFFFD 2.mp3"));
    EXPECT_TRUE(Holds(xml.texts, "Artist 3"));
    ExpectToldOfOneRow("replacement characters");
}

}  // namespace
