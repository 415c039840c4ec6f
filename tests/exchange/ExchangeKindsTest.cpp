// The export and import forms as the dialogs offer them: filter texts, the
// form of each filter index and the extension each form writes.
#include <gtest/gtest.h>

#include <string>

#include "catalog/ImportKinds.h"
#include "exchange/ExportKinds.h"

using namespace sv;

// The dialogs read these texts as pairs of caption and pattern split by '|', and a form is known
// by the place of its pair. Moving a pair would therefore change which form an index stands for.
TEST(ExchangeFileRows, TheDialogFiltersKeepTheirTextsAndOrder) {
    EXPECT_EQ(ExportDialogFilter(),
              "Binary [*.bin]|*.bin|Excel Book [*.csv]|*.csv|Web Page [*.htm,*.html]|*.htm;*.html|"
              "M3U-Playlist [*.m3u]|*.m3u|PLS-Playlist [*.pls]|*.pls|ASCII-Text [*.txt]|*.txt|"
              "Excel Book [*.xls]|*.xls|XML-Data [*.xml]|*.xml|WPL-Playlist [*.wpl]|*.wpl|All Files|*");
    EXPECT_EQ(ImportDialogFilter(),
              "Binary [*.bin]|*.bin|Excel Book [*.csv]|*.csv|Playlist [*.m3u]|*.m3u|Playlist [*.pls]|*.pls|"
              "Excel Book [*.xls]|*.xls|SQL-File [*.sql]|*.sql|Windows Media Player Playlist [*.wpl]|*.wpl|"
              "All Files|*");
    // All Files is the tenth caption and pattern pair of the export text, counted from 1.
    EXPECT_EQ(ExportAllFilesIndex(), 10);
}

// Each form is looked up three ways that must agree: by filter index, by the extension added to a
// bare path, and by the extension of a path.
TEST(ExchangeFileRows, EachExportFilterIndexNamesItsFormAndExtension) {
    const struct {
        int index;
        ExchangeFormat format;
        const char* extension;
    } forms[] = {{1, ExchangeFormat::Bin, ".bin"},   {2, ExchangeFormat::Csv, ".csv"},
                 {3, ExchangeFormat::Html, ".html"}, {4, ExchangeFormat::M3U, ".m3u"},
                 {5, ExchangeFormat::Pls, ".pls"},   {6, ExchangeFormat::Text, ".txt"},
                 {7, ExchangeFormat::Xls, ".xls"},   {8, ExchangeFormat::Xml, ".xml"},
                 {9, ExchangeFormat::Wpl, ".wpl"}};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.extension);
        EXPECT_EQ(ExchangeFormatOfIndex(form.index), form.format);
        EXPECT_EQ(WithExportExtension("/x", form.format), std::string("/x") + form.extension);
        EXPECT_EQ(ExchangeFormatOfPath(std::string("/a/B") + form.extension), form.format);
    }
    // The All Files index names no form, just as indexes outside the list do, so the result is
    // empty.
    for (const int index : {-1, 0, ExportAllFilesIndex(), 11})
        EXPECT_FALSE(ExchangeFormatOfIndex(index)) << index;
    EXPECT_FALSE(ExchangeFormatOfPath("/a/b"));
    // SQL is offered for import only, so its extension names no export form.
    EXPECT_FALSE(ExchangeFormatOfPath("/a/b.sql"));
}
