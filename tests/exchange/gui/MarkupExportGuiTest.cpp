// The HTML and XML exports are read back by a strict XML parser: well-formed
// UTF-8 whatever the cells hold, with every text as the documented mapping says.
#include <gtest/gtest.h>

#include <QString>
#include <QXmlStreamReader>

#include <string>
#include <vector>

#include "exchange/TableWriters.h"
#include "platform/StringGrid.h"

using namespace sv;

namespace {

struct MarkupCase {
    std::string cell;
    std::string xml;   // the text a parser reads from the XML export
    std::string html;  // and from the HTML export, where a line break is <br/>
};

const std::vector<MarkupCase>& Cases() {
    static const std::vector<MarkupCase> cases = {
        {"x & \"y\" <z> 'q'", "x & \"y\" <z> 'q'", "x & \"y\" <z> 'q'"},
        {"one\r\ntwo\nthree\rfour", "one\r\ntwo\nthree\rfour", "one\ntwo\nthree\nfour"},
        {"bell\x07here\x1b\x7f", "bell\uFFFDhere\uFFFD\uFFFD", "bell\uFFFDhere\uFFFD\uFFFD"},
        // Each byte that is no UTF-8 shows as U+FFFD.
        {"caf\xe9 \x80\x81.mp3", "caf\uFFFD \uFFFD\uFFFD.mp3", "caf\uFFFD \uFFFD\uFFFD.mp3"},
        {"Кино 😀\ttab", "Кино 😀\ttab", "Кино 😀\ttab"},
        // Valid UTF-8 of the two noncharacters, which markup may not hold either.
        {"a\xEF\xBF\xBE b\xEF\xBF\xBF", "a\uFFFD b\uFFFD", "a\uFFFD b\uFFFD"},
    };
    return cases;
}

// One data row, a case per column.
struct CasesGrid : platform::StringGrid {
    CasesGrid() : StringGrid(static_cast<int>(Cases().size()), 2) {
        for (std::size_t i = 0; i < Cases().size(); ++i) setCell(static_cast<int>(i), 1, Cases()[i].cell);
    }
};

// The texts of the elements named `cell` in document order; <br/> inside one stands for a line break.
std::vector<std::string> ParsedCells(const std::string& document, const QString& cell) {
    QXmlStreamReader reader(QByteArray::fromStdString(document));
    std::vector<std::string> texts;
    QString text;
    bool inside = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == cell) {
            inside = true;
            text.clear();
        } else if (inside && reader.isStartElement() && reader.name() == QStringLiteral("br")) {
            text += QLatin1Char('\n');
        } else if (inside && reader.isCharacters()) {
            text += reader.text();
        } else if (reader.isEndElement() && reader.name() == cell) {
            inside = false;
            texts.push_back(text.toStdString());
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << " at line "
                                    << reader.lineNumber();
    return texts;
}

TEST(MarkupExport, XmlIsWellFormedAndGivesEveryTextBack) {
    const std::vector<std::string> texts = ParsedCells(WriteXmlTable(CasesGrid()), QStringLiteral("field"));
    ASSERT_EQ(texts.size(), Cases().size());
    for (std::size_t i = 0; i < Cases().size(); ++i) EXPECT_EQ(texts[i], Cases()[i].xml) << i;
}

TEST(MarkupExport, HtmlIsWellFormedAndGivesEveryTextBack) {
    const std::vector<std::string> texts =
        ParsedCells(WriteHtmlTable(CasesGrid(), "caf\xe9 & co"), QStringLiteral("td"));
    ASSERT_EQ(texts.size(), Cases().size());
    for (std::size_t i = 0; i < Cases().size(); ++i) EXPECT_EQ(texts[i], Cases()[i].html) << i;
}

}  // namespace
