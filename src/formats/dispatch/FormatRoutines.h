#pragma once
// Every format's routines, for the dispatch that hands files to them: each
// format declares them in its own folder, readers and own-tag writers in the
// one signature each that the file-type rows hold (FileTypes.h).
#include "formats/aac/AacRoutines.h"
#include "formats/ac3/Ac3Routines.h"
#include "formats/apetag/ApeTagWrite.h"
#include "formats/asf/WmaRoutines.h"
#include "formats/flac/FlacRoutines.h"
#include "formats/id3/Id3Routines.h"
#include "formats/monkeysaudio/MonkeysAudioRoutines.h"
#include "formats/mpeg/MpegRoutines.h"
#include "formats/musepack/MusepackRoutines.h"
#include "formats/ogg/OggRoutines.h"
#include "formats/riff/WaveTagPlace.h"
#include "formats/tta/TtaRoutines.h"
#include "formats/twinvq/TwinVqRoutines.h"
#include "formats/wave/WaveRoutines.h"
#include "formats/wavpack/WavPackRoutines.h"
