// The file-type check boxes and colour swatches: the names other code finds
// them by and the captions users see, one per type in the three windows.
#include <QCheckBox>
#include <QLabel>

#include "ProgramHome.h"
#include "app/Main.h"
#include "catalog/gui/Filter.h"
#include "jobs/gui/AddItemsWindow.h"
#include "jobs/gui/NewCatalog.h"

using namespace sv;
using sv::test::Child;

namespace {

class FileTypeBoxesGui : public test::ProgramTest {};

}  // namespace

TEST_F(FileTypeBoxesGui, BoxesAndSwatchesKeepTheirNamesAndCaptions) {
    const struct {
        const char* key;
        const char* caption;
    } types[] = {
        {"Mp3", "MP3 - MP3 Audio Files"},
        {"Ogg", "OGG - OGG Vorbis Files"},
        {"Wma", "WMA - Windows Media Audio"},
        {"Ape", "APE - Monkey Audio Files"},
        {"Fla", "FLAC - FLAC Files"},
        {"Wav", "WAV - Wave Files"},
        {"Cda", "CDA - CD Audio Tracks"},
        {"Vqf", "VQF - TwinVQ Files"},
        {"Spx", "SPX - Speex Files"},
        {"Tta", "TTA - True Audio Files"},
        {"Aac", "AAC - Advanced Audio Coding"},
        {"Mpc", "MPC - Musepack (MPEG Plus)"},
        {"Ac3", "AC3 - AC3 Files"},
        {"Wv", "WV - WavPack Files"},
    };
    ASSERT_EQ(std::size(types), static_cast<size_t>(AudioFileTypeCount));
    for (size_t i = 0; i < std::size(types); ++i) {
        const std::string key = types[i].key;
        SCOPED_TRACE(key);
        EXPECT_EQ(frmNewCatalog->typeBoxes[i]->objectName().toStdString(), "cb" + key);
        EXPECT_EQ(frmNewCatalog->typeBoxes[i]->text().toStdString(), types[i].caption);
        EXPECT_EQ(frmAddItems->typeBoxes[i]->objectName().toStdString(), "cb" + key);
        EXPECT_EQ(frmAddItems->typeBoxes[i]->text().toStdString(), types[i].caption);
        Child<QLabel>(frmFilter, ("sh" + key).c_str());
        const QLabel* label = Child<QLabel>(frmFilter, ("lbl" + key).c_str());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text().toStdString(), types[i].caption);
    }
}
