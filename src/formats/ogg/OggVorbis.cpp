#include "formats/ogg/OggVorbis.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/id3/Id3v2.h"
#include "formats/io/BinaryText.h"
#include "formats/io/FileRewrite.h"
#include "formats/ogg/OggPages.h"
#include "formats/records/FieldValues.h"
#include "formats/vorbiscomment/VorbisComment.h"
#include "platform/SafeFile.h"

namespace sv {
namespace {

constexpr std::string_view IdentificationMark("\x01vorbis", 7);
constexpr std::string_view CommentMark("\x03vorbis", 7);
constexpr size_t IdentificationSize = 30;
constexpr char FramingBit = '\x01';

constexpr std::array<std::pair<std::string_view, std::string_view>, 21> KnownEncoders{{
    {"Xiphophorus libVorbis I 20000508", "1.0 beta 1 or beta 2"},
    {"Xiphophorus libVorbis I 20001031", "1.0 beta 3"},
    {"Xiphophorus libVorbis I 20010225", "1.0 beta 4"},
    {"Xiphophorus libVorbis I 20010615", "1.0 rc1"},
    {"Xiphophorus libVorbis I 20010813", "1.0 rc2"},
    {"Xiphophorus libVorbis I 20010816 (gtune 1)", "1.0 RC2 GT1"},
    {"Xiphophorus libVorbis I 20011014 (GTune 2)", "1.0 RC2 GT2"},
    {"Xiphophorus libVorbis I 20011217", "1.0 rc3"},
    {"Xiphophorus libVorbis I 20011231", "1.0 rc3"},
    {"Xiph.Org libVorbis I 20020717", "1.0"},
    {"Xiph.Org/Sjeng.Org libVorbis I 20020717 (GTune 3, beta 1)", "1.0 GT3b1"},
    {"Xiph.Org libVorbis I 20030308", "Post 1.0 CVS"},
    {"Xiph.Org libVorbis I 20030909 (1.0.1)", "1.0.1"},
    {"Xiph.Org libVorbis I 20030909", "1.0.1"},
    {"Xiph.Org/Sjeng.Org libVorbis I 20030909 (GTune 3, beta 2) EXPERIMENTAL", "Experimental GT3b2"},
    {"Xiph.Org libVorbis I 20031230 (1.0.1)", "Post 1.0.1 CVS"},
    {"Xiph.Org/Sjeng.Org libVorbis I 20031230 (GTune 3, beta 2)", "GT3b2"},
    {"AO; aoTuV b2 [20040420]  (based on Xiph.Org's 1.0.1)", "1.0.1 aoTuV beta 2"},
    {"Xiph.Org libVorbis I 20040629", "1.1"},
    {"Xiph.Org libVorbis I 20040920", "1.1 with impulse_trigger_profile"},
    {"AO; aoTuV b3 [20041120] (based on Xiph.Org's libVorbis)", "1.1 aoTuV beta 3"},
}};

bool isShownKey(std::string_view key) {
    for (const VorbisKey* k : kOggWriteOrder)
        if (key == k->key)
            return true;
    return false;
}

bool keptByClear(std::string_view key) {
    for (const VorbisKey& k : kVorbisKeys)
        if (k.keptByOggClear && key == k.key)
            return true;
    return false;
}

// The number before any "/" (3 of "3/12"); 0 when it is not one.
uint16_t trackNumber(const std::string& text) {
    const int64_t n = parseDigits(trimControlAndBlanks(text.substr(0, text.find('/'))));
    return n > 0 && n <= 0xFFFF ? static_cast<uint16_t>(n) : 0;
}

uint32_t leadingID3v2Size(const ByteSource& source) {
    TID3v2 tag;
    tag.ReadHeader(source);
    return tag.Exists ? tag.Size : 0;
}

// The fields of a whole Vorbis identification header; empty when the packet
// is none.
std::string vorbisIdentification(const ByteSource& source, const OggPacket& packet) {
    std::string ident = OggPacketSource(source, packet).read(0, IdentificationSize);
    const bool whole = packet.Complete && ident.size() == IdentificationSize;
    return whole && ident.starts_with(IdentificationMark) ? ident : std::string();
}

// `why` says what the damage keeps the save from.
[[noreturn]] void refuseDamagedPage(const std::string& fileName, const OggPage& page,
                                    const std::string& why) {
    RefuseRewrite(fileName, "the Ogg page numbered " + std::to_string(page.Sequence) +
                                " is damaged (its checksum or number does not check, or it is cut short), " +
                                why);
}

// Refuses the first page from `first` on that is cut short, whose checksum
// does not check or whose number does not follow the page before it.
void requireWholePages(const ByteSource& source, std::span<const OggPage> pages, size_t first,
                       const std::string& fileName, const std::string& why) {
    for (size_t i = first; i < pages.size(); ++i) {
        const std::string body = source.read(pages[i].BodyOffset(), pages[i].BodySize);
        if ((i > 0 && pages[i].Sequence != pages[i - 1].Sequence + 1) || !OggPageChecks(pages[i], body))
            refuseDamagedPage(fileName, pages[i], why);
    }
}

constexpr const char* LaidOutAnew = "and the save would lay it out anew";

// Whether a capture pattern lies in the bytes from `pos` on.
bool holdsPageFrom(const ByteSource& source, uint64_t pos) {
    constexpr size_t Chunk = 1 << 16;
    std::string spare;
    for (; pos < source.size(); pos += Chunk)
        if (source.view(pos, Chunk + 3, spare).find("OggS") != std::string_view::npos)
            return true;
    return false;
}

// Copies the pages after the headers. When the header's page count changed by
// `shift`, the stream's pages get new sequence numbers and checksums: each is
// checked first, since a new checksum would pass off a damaged page as whole,
// and a page left behind a damaged one would keep its old number.
void copyAudioPages(const ByteSource& source, uint64_t from, const OggPage& lastHeaderPage, int64_t shift,
                    platform::AtomicFileWriter& writer, const std::string& fileName) {
    uint64_t pos = from;
    uint32_t sequence = lastHeaderPage.Sequence;
    OggPage page;
    bool chained = false;
    while (shift != 0 && !chained && ReadOggPage(source, pos, page)) {
        chained = page.HeaderType & OggFirstPage;  // a chained stream numbers its own pages
        if (!chained && page.Serial == lastHeaderPage.Serial) {
            const std::string body = source.read(page.BodyOffset(), page.BodySize);
            if (body.size() != page.BodySize)
                throw platform::FileError(fileName, "the file changed while it was rewritten");
            if (page.Sequence != ++sequence || !OggPageChecks(page, body))
                refuseDamagedPage(fileName, page, LaidOutAnew);
            page.Sequence = static_cast<uint32_t>(page.Sequence + shift);
            writer.write(BuildOggPage(page, body));
        } else {
            CopyRange(source, pos, page.End(), writer, fileName);
        }
        pos = page.End();
    }
    // Bytes after the last page (a tag some programs append) stay; a page among
    // them is cut short or lies behind bytes that are no page.
    if (shift != 0 && !chained && holdsPageFrom(source, pos))
        RefuseRewrite(fileName,
                      "an Ogg page after the headers is damaged or cut short, and the save would "
                      "have to renumber the pages after it");
    CopyRange(source, pos, source.size(), writer, fileName);
}

// The three header packets of a Vorbis stream.
struct HeaderPackets {
    OggPacket identification, comment, setup;
};

// False when the first packets are no Vorbis identification and comment
// headers: a stream of another kind, unless they lie on a damaged page, which
// is refused as such. Refuses headers that are cut off or share their pages
// with other packets or streams, since laying them out anew could lose those.
bool findHeaderPackets(const ByteSource& source, OggPacketReader& reader, HeaderPackets& headers,
                       const std::string& fileName) {
    if (!reader.Next(headers.identification) ||
        vorbisIdentification(source, headers.identification).empty() || !reader.Next(headers.comment) ||
        OggPacketSource(source, headers.comment).read(0, CommentMark.size()) != CommentMark) {
        requireWholePages(source, reader.Pages(), 0, fileName,
                          "so the Vorbis headers cannot be read from it");
        return false;
    }
    if (!headers.comment.Complete || !reader.Next(headers.setup) || !headers.setup.Complete)
        RefuseRewrite(fileName, "the Ogg Vorbis headers are cut off");
    const std::vector<OggPage>& pages = reader.Pages();
    if (reader.MetOtherStream() || headers.identification.LastPage != 0 ||
        headers.identification.EndSegment != pages[0].Lacing.size() ||
        headers.setup.EndSegment != pages[headers.setup.LastPage].Lacing.size())
        RefuseRewrite(fileName, "the Ogg Vorbis headers share their pages with other data");
    return true;
}

// Each field named replaces every comment it is shown from; without names,
// each property that differs from what the file shows.
void storeFields(const TOggVorbis& wanted, const TOggVorbis& onDisk, const std::optional<TagFieldSet>& fields,
                 TVorbisComment& list) {
    for (const VorbisKey* k : kOggWriteOrder) {
        const std::string key(k->key);
        const std::string value = trimControlAndBlanks(wanted.*k->property);
        if (fields) {
            if ((*fields)[k->ogg])
                list.ReplaceValues(key, ValuesToWrite(k->ogg, value));
        } else if (k->ogg == tfTrack) {
            // Without names the track number stands for the track.
            if (wanted.Track != onDisk.Track)
                list.ReplaceValues(key, wanted.Track ? std::vector<std::string>{std::to_string(wanted.Track)}
                                                     : std::vector<std::string>{});
        } else if (value != onDisk.*k->property) {
            list.ReplaceValues(key, ValuesToWrite(k->ogg, value));
        }
    }
}
}  // namespace

void TOggVorbis::FResetData() {
    FileSize = 0;
    ChannelModeID = 0;
    SampleRate = 0;
    BitRateNominal = 0;
    Samples = 0;
    ID3v2Size = 0;
    static_cast<VorbisFields&>(*this) = {};
    Vendor.clear();
    Track = 0;
}

bool TOggVorbis::ReadFromFile(const std::string& fileName) {
    FResetData();
    const FileByteSource file(fileName);
    RequireOpen(file, fileName);
    return ReadFromStream(file);
}

bool TOggVorbis::ReadFromStream(const ByteSource& source) {
    return readStream(source, true);
}

bool TOggVorbis::readStream(const ByteSource& source, bool showRelated) {
    FResetData();
    const uint32_t id3v2Size = leadingID3v2Size(source);
    OggPacketReader reader(source, id3v2Size);
    OggPacket identification;
    if (!reader.Next(identification))
        return false;
    const std::string ident = vorbisIdentification(source, identification);
    if (ident.empty())
        return false;

    FileSize = source.size();
    ID3v2Size = id3v2Size;
    ChannelModeID = static_cast<uint8_t>(ident[11]);
    SampleRate = readLE32(ident, 12);
    const auto nominal = static_cast<int32_t>(readLE32(ident, 20));
    BitRateNominal = nominal > 0 ? static_cast<uint16_t>(std::min(nominal / 1000, 0xFFFF)) : 0;

    OggPacket commentPacket;
    if (reader.Next(commentPacket)) {
        const OggPacketSource packet(source, commentPacket);
        if (packet.read(0, CommentMark.size()) == CommentMark) {
            TVorbisComment list;
            list.LoadFromSource(packet, CommentMark.size(), nullptr, isShownKey);
            Vendor = list.Vendor;
            // A repeated key holds several values: all are shown. The track is
            // shown as stored, with its total ("1/2").
            for (size_t i = 0; i < list.Count(); ++i) {
                const std::string key = list.GetKey(i);
                const std::string value = trimControlAndBlanks(list.GetValueI(i));
                for (const VorbisKey* k : kOggWriteOrder)
                    if (key == k->key)
                        AppendFieldValue(this->*k->property, value);
            }
            const std::vector<std::string> tracks = SplitFieldValues(TrackText);
            Track = tracks.empty() ? 0 : trackNumber(tracks.front());
        }
    }
    if (showRelated) {
        if (Artist.empty())
            Artist = Composer;
        if (Comment.empty())
            Comment = OrigArtist;
    }
    Samples = LastOggGranule(source);
    return true;
}

bool TOggVorbis::SaveTag(const std::string& fileName, const std::optional<TagFieldSet>& fields) const {
    return saveList(fileName, [&](const TOggVorbis& onDisk, TVorbisComment& list) {
        storeFields(*this, onDisk, fields, list);
    });
}

bool TOggVorbis::saveList(
    const std::string& fileName,
    const std::function<void(const TOggVorbis& onDisk, TVorbisComment& list)>& edit) const {
    const FileByteSource file(fileName);
    RequireOpen(file, fileName);
    const ByteSource& source = file;
    OggPacketReader reader(source, leadingID3v2Size(source));
    HeaderPackets headers;
    if (!findHeaderPackets(source, reader, headers, fileName))
        return false;
    TOggVorbis onDisk;
    onDisk.readStream(source, false);  // reads, as the headers were found

    const OggPacketSource packet(source, headers.comment);
    TVorbisComment list;
    uint64_t listEnd = 0;
    if (!list.LoadFromSource(packet, CommentMark.size(), &listEnd))
        RefuseRewrite(fileName, "the comment header is damaged");
    const std::vector<std::string> before = list.Comments;
    edit(onDisk, list);
    std::string comment(CommentMark);
    list.SaveToStream(comment);
    // Whatever followed the comments (the framing bit, padding some taggers add)
    // stays. Other bytes there show that a comment's length is wrong: one may
    // hold the first bytes of the next or have left its last ones there, and
    // comments may follow. Such a list is not changed.
    const std::string trailer = packet.read(listEnd, static_cast<size_t>(headers.comment.Size - listEnd));
    const bool onlyFraming = trailer.empty() || ((trailer[0] & FramingBit) &&
                                                 trailer.find_first_not_of('\0', 1) == std::string::npos);
    if (!onlyFraming && list.Comments != before)
        RefuseRewrite(fileName,
                      "the comment header holds bytes after its comments, so they cannot be told "
                      "apart and are not rewritten");
    const size_t commentsEnd = comment.size();
    comment += trailer.empty() ? std::string(1, FramingBit) : trailer;
    // Padding after the framing bit takes up or gives the room the comments
    // change by, as long as the framing bit fits.
    if (onlyFraming && trailer.size() > 1 && commentsEnd < headers.comment.Size)
        comment.resize(static_cast<size_t>(headers.comment.Size), '\0');
    const std::string setup(OggPacketSource(source, headers.setup).read(0, headers.setup.Size));
    if (setup.size() != headers.setup.Size)
        RefuseRewrite(fileName, "the Ogg Vorbis setup header cannot be read");

    // The header pages hold the header packets as read and are laid out anew:
    // each is checked, so that a damaged one is not given a valid checksum.
    const auto pages = std::span(reader.Pages()).first(headers.setup.LastPage + 1);
    requireWholePages(source, pages, 1, fileName, LaidOutAnew);
    const OggPage& firstHeaderPage = pages[1];
    const OggPage& lastHeaderPage = pages.back();
    // A comment header of the old size lies on the header pages as they are:
    // each keeps its place, length, number and flags, and only those pages
    // change, in place. The audio pages are never touched.
    if (comment.size() == headers.comment.Size) {
        ReplaceFileRange(fileName, file, firstHeaderPage.Offset, lastHeaderPage.End(),
                         RefillOggPages(pages.subspan(1), comment + setup));
        return true;
    }
    const std::vector<std::string> headerPages =
        PaginateHeaderPackets({comment, setup}, firstHeaderPage.Serial, firstHeaderPage.Sequence,
                              lastHeaderPage.HeaderType & OggLastPage);
    const auto oldHeaderPages = static_cast<int64_t>(headers.setup.LastPage);  // pages 1 to LastPage

    platform::AtomicFileWriter writer(fileName);
    writer.expectUnchanged(file.identity());
    CopyRange(source, 0, firstHeaderPage.Offset, writer, fileName);
    for (const std::string& page : headerPages) writer.write(page);
    copyAudioPages(source, lastHeaderPage.End(), lastHeaderPage,
                   static_cast<int64_t>(headerPages.size()) - oldHeaderPages, writer, fileName);
    writer.commit();
    return true;
}

bool TOggVorbis::ClearTag(const std::string& fileName) {
    static_cast<VorbisFields&>(*this) = {};
    Track = 0;
    return saveList(fileName, [](const TOggVorbis&, TVorbisComment& list) {
        for (size_t i = list.Count(); i-- > 0;)
            if (!keptByClear(list.GetKey(i)))
                list.DeleteI(i);
    });
}

double TOggVorbis::FGetDuration() const {
    if (Samples > 0)
        return SampleRate > 0 ? static_cast<double>(Samples) / SampleRate : 0;
    if (BitRateNominal > 0 && ChannelModeID > 0)
        return static_cast<double>(FileSize - ID3v2Size) / BitRateNominal / ChannelModeID / 125 * 2;
    return 0;
}

uint16_t TOggVorbis::FGetBitRate() const {
    const double duration = FGetDuration();
    if (duration <= 0)
        return 0;
    return static_cast<uint16_t>(std::min(std::round((FileSize - ID3v2Size) / duration / 125), 65535.0));
}

bool TOggVorbis::FIsValid() const {
    return (ChannelModeID == 1 || ChannelModeID == 2 || ChannelModeID == 6) && SampleRate > 0 &&
           FGetDuration() > 0.1 && FGetBitRate() != 0;
}

std::string TOggVorbis::FGetChannelMode() const {
    return ChannelModeID < 3 ? VORBIS_MODE[ChannelModeID] : VORBIS_MODE[3];
}

double TOggVorbis::FGetRatio() const {
    if (!FIsValid())
        return 0;
    return FileSize / (static_cast<double>(Samples) * ChannelModeID * 2 + 44) * 100;
}

std::string TOggVorbis::FGetEncoder() const {
    for (const auto& [vendor, version] : KnownEncoders)
        if (Vendor == vendor)
            return std::string(version);
    return Vendor;
}

}  // namespace sv
