// Fuzz entry point: the WAVE, CD track, True Audio, Monkey's Audio, WavPack,
// TwinVQ, AAC, Musepack and AC-3 readers over arbitrary bytes. The first byte
// chooses the reader; every figure derived from what it found must be a number,
// and the walk that tells whether the stream's last frame is whole must end.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "formats/aac/AacFile.h"
#include "formats/aac/AacRoutines.h"
#include "formats/ac3/Ac3.h"
#include "formats/monkeysaudio/Monkey.h"
#include "formats/monkeysaudio/MonkeysAudioRoutines.h"
#include "formats/musepack/Musepack.h"
#include "formats/musepack/MusepackRoutines.h"
#include "formats/records/FileTags.h"
#include "formats/tta/Tta.h"
#include "formats/tta/TtaRoutines.h"
#include "formats/twinvq/TwinVq.h"
#include "formats/wave/CdaTrack.h"
#include "formats/wave/WavFile.h"
#include "formats/wavpack/WavPackFile.h"
#include "formats/wavpack/WavPackRoutines.h"

namespace {

// Stops the run on a NaN, the one value refused here: infinities and negative numbers pass this
// test. Callers hand in ratios and bit rates as well as durations, and whole-number figures
// convert to double on the way in.
void check(double value) {
    if (std::isnan(value))
        std::abort();
    // Called for its own sake, the text being dropped: the formatter has to take any number a
    // reader can yield, however large or below zero. The test above keeps NaN from reaching it.
    sv::DurationText(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Without a first byte there is nothing to choose by, and size - 1 below would wrap round to
    // the largest size_t.
    if (size == 0)
        return 0;
    // The choosing byte is left out of what the reader sees, so an input of one byte gives an
    // empty source.
    const sv::MemoryByteSource source(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    // The remainder runs from 0 to 8: a first byte of 12 gives 3, and 17 gives 8, which no case
    // names and default takes. Changing the divisor or the case numbers sends saved inputs to
    // other readers.
    switch (data[0] % 9) {
        case 0: {
            sv::TWAVfile wav;
            // The result is ignored here and in the other cases, so the figures are also asked of
            // an object whose read failed and must still not be NaN.
            wav.ReadFromStream(source);
            check(wav.FGetDuration());
            check(wav.FGetRatio());
            check(wav.BitRate);
            wav.FGetFormat();
            wav.FGetChannelMode();
            break;
        }
        case 1: {
            sv::TCDAtrack track("");
            track.ReadFromStream(source);
            check(track.Duration);
            break;
        }
        case 2: {
            sv::TTTA tta;
            tta.ReadFromStream(source);
            check(tta.Duration);
            check(tta.BitRate);
            check(tta.FGetRatio());
            // Goes over the same source again, apart from the object above. Its answer is dropped,
            // since only its coming to an end matters.
            sv::TTALastFrameCut(source);
            break;
        }
        case 3: {
            sv::TMonkey monkey;
            monkey.ReadFromStream(source);
            check(monkey.Duration);
            check(monkey.BitRate);
            check(monkey.PeakLevelRatio);
            check(monkey.FGetRatio());
            sv::APELastFrameCut(source);
            break;
        }
        case 4: {
            sv::TWAVPackfile wavPack;
            wavPack.ReadFromStream(source);
            check(wavPack.Duration);
            check(wavPack.BitRate);
            wavPack.FGetChannelMode();
            sv::WavPackLastFrameCut(source);
            break;
        }
        case 5: {
            sv::TTwinVQ vqf;
            vqf.ReadFromStream(source);
            check(vqf.Duration);
            check(vqf.FGetRatio());
            vqf.FIsCorrupted();
            vqf.FGetChannelMode();
            break;
        }
        case 6: {
            sv::TAACfile aac;
            aac.ReadFromStream(source);
            check(aac.FGetDuration());
            check(aac.FGetRatio());
            aac.FGetHeaderType();
            aac.FGetMPEGVersion();
            aac.FGetProfile();
            aac.FGetBitRateType();
            sv::AACLastFrameCut(source);
            break;
        }
        case 7: {
            sv::TMPEGplus mpc;
            mpc.ReadFromStream(source);
            check(mpc.FGetDuration());
            check(mpc.FGetRatio());
            mpc.FGetBitRate();
            mpc.FIsCorrupted();
            mpc.FGetStreamStreamVersionString();
            mpc.FGetChannelMode();
            mpc.FGetProfile();
            sv::MPCLastFrameCut(source);
            break;
        }
        // Takes remainder 8 alone. Another reader needs a larger divisor as well as its own case.
        default: {
            sv::TAC3 ac3;
            ac3.ReadFromStream(source);
            check(ac3.Duration);
            check(ac3.FGetRatio());
            break;
        }
    }
    return 0;
}
