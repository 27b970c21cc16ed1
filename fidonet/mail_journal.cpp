/*
 * Keeps the latest record of a journal in a file of two slots that are written in turn, so that a
 * write cut short spoils only the older one. MailJournal::open must come first: it picks the newer
 * whole slot, and each write then goes to the other. RecordWriter and RecordReader turn fields
 * into the record's bytes and back, low byte first, and must be used in the same field order.
 */
#include "fidonet/mail_journal.h"

#include "platform/clock.h"

#include <array>
#include <cerrno>

namespace {

constexpr char magic[4] = {'P', 'M', 'J', '1'};
constexpr size_t slot_head = 16;  // magic, sequence, length, checksum

const std::array<uint32_t, 256>& crc_table()
{
    // Built once, on the first call; the language makes this initialisation of a local static
    // thread-safe.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

// Low byte first, as RecordWriter::u32 writes it: 01 02 00 00 is 513. The top byte is widened
// before the shift, since it may reach the sign bit of an int.
uint32_t get32(const unsigned char* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The checksum of a slot: its sequence and length, then its record.
uint32_t slot_check(std::string_view sequence_and_length, std::string_view record)
{
    return mail_crc32(record, mail_crc32(sequence_and_length));
}

// The record of a slot, when it is whole.
bool read_slot(File& f, int64_t at, uint32_t& sequence, std::string& record)
{
    std::string slot(MailJournal::slot_size, '\0');
    if (f.read_at(slot.data(), slot.size(), at) != static_cast<int64_t>(slot.size()))
        return false;
    const auto* u = reinterpret_cast<const unsigned char*>(slot.data());
    if (slot.compare(0, 4, magic, 4) != 0)
        return false;
    const uint32_t length = get32(u + 8);
    // The length is not yet covered by the checksum here, so it is held to the slot's size first.
    if (length > slot.size() - slot_head)
        return false;
    if (get32(u + 12) != slot_check(std::string_view(slot).substr(4, 8), std::string_view(slot).substr(slot_head, length)))
        return false;
    sequence = get32(u + 4);
    record = slot.substr(slot_head, length);
    return true;
}

}  // namespace

// Tries once at the start and again after each second's pause: 60 seconds allow 61 attempts. If
// the last one is still busy, the busy value is returned.
int mail_wait_while(int busy, int seconds, const std::function<int()>& attempt,
                    const std::function<void()>& before_first_pause)
{
    int result = attempt();
    for (int waited = 0; result == busy && waited < seconds; ++waited) {
        if (waited == 0 && before_first_pause)
            before_first_pause();
        clock_sleep_ms(1000);
        result = attempt();
    }
    return result;
}

// Complementing on entry and exit lets calls be chained: passing the result for one part as crc
// for the next gives the checksum of both joined, as slot_check does. Started from 0, "123456789"
// gives CBF43926.
uint32_t mail_crc32(std::string_view bytes, uint32_t crc)
{
    const auto& table = crc_table();
    crc = ~crc;
    for (const char c : bytes)
        crc = table[(crc ^ static_cast<unsigned char>(c)) & 0xff] ^ (crc >> 8);
    return ~crc;
}

int MailJournal::open(const std::string& path)
{
    last_.clear();
    sequence_ = 0;
    if (int err = file_.open(path, FileAccess::read_write, FileShare::deny_read_write, file_create))
        return err;
    // A short file is filled up with zeros. A zero slot lacks the magic, so a new journal opens
    // with an empty record and sequence 0.
    if (file_.size() < slots_end) {
        const std::string blank(static_cast<size_t>(slots_end - file_.size()), '\0');
        // Cleared so that a short write that sets no errno is reported as EIO and not as an old
        // error.
        errno = 0;
        if (file_.seek(0, SEEK_END) < 0 || file_.write(blank.data(), blank.size()) != static_cast<int64_t>(blank.size())) {
            const int err = errno ? errno : EIO;
            file_.close();
            return err;
        }
    }
    bool have = false;
    for (int64_t slot = 0; slot < 2; ++slot) {
        uint32_t sequence = 0;
        std::string record;
        if (read_slot(file_, slot * slot_size, sequence, record) &&
            (!have || static_cast<int32_t>(sequence - sequence_) > 0)) {
            have = true;
            sequence_ = sequence;
            last_ = std::move(record);
        }
    }
    return 0;
}

int MailJournal::write(const std::string& record)
{
    if (record.size() > slot_size - slot_head)
        return EINVAL;
    const uint32_t sequence = sequence_ + 1;
    RecordWriter head;
    head.bytes.assign(magic, 4);
    head.u32(sequence);
    head.u32(static_cast<uint32_t>(record.size()));
    // Must follow the sequence and length, because it covers those bytes (4 to 11) as well as the
    // record.
    head.u32(slot_check(std::string_view(head.bytes).substr(4, 8), record));
    const std::string slot = head.bytes + record;
    if (!file_.is_open())
        return EBADF;
    // Even sequences go to slot 0 and odd ones to slot 1, so after 7 the record of 8 leaves slot 1
    // untouched.
    const int64_t at = (sequence % 2) * slot_size;
    int64_t done = -1;
    errno = 0;
    if (file_.seek(at, SEEK_SET) == at)
        done = file_.write(slot.data(), slot.size());
    if (done != static_cast<int64_t>(slot.size()))
        return errno ? errno : EIO;
    // Advanced only after a full write: a failed one is tried again in the same slot, and the last
    // good record stays.
    sequence_ = sequence;
    last_ = record;
    return 0;
}

void RecordWriter::u16(uint16_t v)
{
    u8(static_cast<uint8_t>(v & 0xff));
    u8(static_cast<uint8_t>(v >> 8));
}

void RecordWriter::u32(uint32_t v)
{
    u16(static_cast<uint16_t>(v & 0xffff));
    u16(static_cast<uint16_t>(v >> 16));
}

void RecordWriter::u64(uint64_t v)
{
    u32(static_cast<uint32_t>(v & 0xffffffffu));
    u32(static_cast<uint32_t>(v >> 32));
}

void RecordWriter::text(std::string_view s)
{
    // The length prefix has 16 bits, so longer text is cut to 65535 bytes.
    const size_t n = std::min<size_t>(s.size(), 0xffff);
    u16(static_cast<uint16_t>(n));
    bytes.append(s.substr(0, n));
}

uint8_t RecordReader::u8()
{
    // Once a read fails, all later ones give 0 or empty text, so a caller can read every field and
    // test failed once at the end.
    if (failed || at >= bytes.size()) {
        failed = true;
        return 0;
    }
    return static_cast<uint8_t>(bytes[at++]);
}

uint16_t RecordReader::u16()
{
    // Read in a statement of its own, because C++ does not fix which operand of | is evaluated
    // first.
    const uint16_t lo = u8();
    return static_cast<uint16_t>(lo | (u8() << 8));
}

uint32_t RecordReader::u32()
{
    const uint32_t lo = u16();
    return lo | (static_cast<uint32_t>(u16()) << 16);
}

uint64_t RecordReader::u64()
{
    const uint64_t lo = u32();
    return lo | (static_cast<uint64_t>(u32()) << 32);
}

std::string RecordReader::text()
{
    const size_t n = u16();
    // These methods never move at past the end, so the subtraction cannot wrap.
    if (failed || bytes.size() - at < n) {
        failed = true;
        return {};
    }
    std::string s(bytes.substr(at, n));
    at += n;
    return s;
}
