// The file-type check boxes and colour swatches: the names other code finds
// them by and the captions users see, as the windows have always shown them.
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
        const char* boxCaption;
        const char* swatchCaption;
    } types[] = {
        {"Mp3", "MP3 - MP3 Audio Files", "MP3 - Mp3 Audio Files"},
        {"Ogg", "OGG - OGG Vorbis Files", "OGG - OGG Vorbis Files"},
        {"Wma", "WMA - Windows Media Audio", "WMA - Windows Media  Audio"},
        {"Ape", "APE - Monkey Audio Files", "APE - Monkey Audio Files"},
        {"Fla", "FLAC - FLAC Files", "FLAC - FLAC Files"},
        {"Wav", "WAV - Wave Files", "WAV - Wave Files"},
        {"Cda", "CDA - CD Audio Tracks", "CDA - CD Audio Tracks"},
        {"Vqf", "VQF - TwinVQ Files", "VQF - TwinVQ Files"},
        {"Spx", "SPX - Speex Files", "SPX - Speex Files"},
        {"Tta", "TTA - True Audio Files", "TTA - True Audio Files"},
        {"Aac", "AAC - Advanced Audio Coding", "AAC - Advanced Audio Coding"},
        {"Mpc", "MPC - Musepack (MPEG Plus)", "MPC - Musepack (MPEG Plus)"},
        {"Ac3", "AC3 - AC3 Files", "AC3 - AC3 Files"},
        {"Wv", "WV - WavPack Files", "WV - WavPack Files"},
    };
    ASSERT_EQ(std::size(types), static_cast<size_t>(AudioFileTypeCount));
    for (size_t i = 0; i < std::size(types); ++i) {
        const std::string key = types[i].key;
        SCOPED_TRACE(key);
        EXPECT_EQ(frmNewCatalog->typeBoxes[i]->objectName().toStdString(), "cb" + key);
        EXPECT_EQ(frmNewCatalog->typeBoxes[i]->text().toStdString(), types[i].boxCaption);
        EXPECT_EQ(frmAddItems->typeBoxes[i]->objectName().toStdString(), "cb" + key);
        // Add Items writes the first type's name as the highlighting window does.
        EXPECT_EQ(frmAddItems->typeBoxes[i]->text().toStdString(),
                  i == aftMp3 ? types[i].swatchCaption : types[i].boxCaption);
        Child<QLabel>(frmFilter, ("sh" + key).c_str());
        const QLabel* label = Child<QLabel>(frmFilter, ("lbl" + key).c_str());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text().toStdString(), types[i].swatchCaption);
    }
}
