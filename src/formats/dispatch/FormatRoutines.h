#pragma once
// Every format's routines, for the dispatch that hands files to them: each
// format declares them in its own folder, readers and own-tag writers in the
// one signature each that the file-type rows hold (FileTypes.h).
#include "formats/ape/ApeRoutines.h"
#include "formats/asf/WmaRoutines.h"
#include "formats/flac/FlacRoutines.h"
#include "formats/lossless/LosslessRoutines.h"
#include "formats/lossy/LossyRoutines.h"
#include "formats/mpeg/MpegRoutines.h"
#include "formats/ogg/OggRoutines.h"
#include "formats/riff/WaveTagPlace.h"
#include "formats/wave/WaveRoutines.h"
