// A typed field table: how the fields of a game-model record are stored in a file record.
//
// A file record (the planet record of the planet and base lists, the fleet record of the fleet
// lists) is a row of fields of one or two bytes, words high byte first. A table of RecordField
// rows describes it once: each row names a field, gives its offset in the binary record, its
// width and signedness, and where the field lives in the game-model record. Readers, writers,
// converters and reports take field order, widths and signedness from the table; the functions
// below are inline over a constant table, so reading a field costs no call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "textformat.h"

// How one field is stored: a signed 16-bit word, an unsigned byte, or a signed byte.
enum FieldKind : uint8_t {
    fkWord = 0,
    fkByte = 1,
    fkSignedByte = 2,
};

// One field of `Record`: its name as the game model calls it, its offset in the binary record,
// its width in bytes (1 or 2), whether its value is signed, and the byte offset of its storage
// in `Record` (an int16_t for a word, a uint8_t or int8_t for a byte).
template <typename Record>
struct RecordField {
    const char* name;
    uint8_t offset;
    uint8_t width;
    bool isSigned;
    size_t member;

    static constexpr RecordField word(const char* name, uint8_t offset, size_t member)
    {
        return {name, offset, 2, true, member};
    }
    static constexpr RecordField byte(const char* name, uint8_t offset, size_t member)
    {
        return {name, offset, 1, false, member};
    }
    static constexpr RecordField signedByte(const char* name, uint8_t offset, size_t member)
    {
        return {name, offset, 1, true, member};
    }
};

// The field's value in the record with the field's signedness: a byte gives 0 to 255 (a signed
// byte -128 to 127), a word -32768 to 32767.
template <typename Record>
inline int32_t getField(const Record& record, const RecordField<Record>& field)
{
    const unsigned char* at = reinterpret_cast<const unsigned char*>(&record) + field.member;
    if (field.width == 2) {
        int16_t word;
        std::memcpy(&word, at, sizeof word);
        return word;
    }
    return field.isSigned ? static_cast<int8_t>(*at) : *at;
}

// Stores the low 8 or 16 bits of `value` in the field (-1 gives 255 in an unsigned byte, 300
// gives 44).
template <typename Record>
inline void setField(Record& record, const RecordField<Record>& field, int32_t value)
{
    unsigned char* at = reinterpret_cast<unsigned char*>(&record) + field.member;
    if (field.width == 2) {
        const int16_t word = static_cast<int16_t>(value);
        std::memcpy(at, &word, sizeof word);
    } else {
        *at = static_cast<unsigned char>(value & 0xFF);
    }
}

// The field's value from its bytes in a binary record whose byte 0 lies at record offset `base`
// (a base record leaves out the planet number, so its fields lie 2 bytes before their offsets).
template <typename Record>
inline int32_t readFieldBytes(const uint8_t* bytes, const RecordField<Record>& field,
                              size_t base = 0)
{
    const uint8_t* at = bytes + (field.offset - base);
    if (field.width == 1) return field.isSigned ? static_cast<int8_t>(at[0]) : at[0];
    return static_cast<int16_t>(static_cast<uint16_t>(at[0] << 8 | at[1]));
}

template <typename Record>
inline void writeFieldBytes(uint8_t* bytes, const RecordField<Record>& field, int32_t value,
                            size_t base = 0)
{
    uint8_t* at = bytes + (field.offset - base);
    if (field.width == 1) {
        at[0] = static_cast<uint8_t>(value & 0xFF);
    } else {
        at[0] = static_cast<uint8_t>((value >> 8) & 0xFF);
        at[1] = static_cast<uint8_t>(value & 0xFF);
    }
}

// Encode and decode the fields first to last of a table (both included), field by field.
template <typename Record, size_t N>
inline void encodeFields(const Record& record, const RecordField<Record> (&table)[N],
                         uint8_t* bytes, size_t first = 0, size_t last = N - 1, size_t base = 0)
{
    for (size_t i = first; i <= last; ++i)
        writeFieldBytes(bytes, table[i], getField(record, table[i]), base);
}

template <typename Record, size_t N>
inline void decodeFields(const uint8_t* bytes, Record& record,
                         const RecordField<Record> (&table)[N], size_t first = 0,
                         size_t last = N - 1, size_t base = 0)
{
    for (size_t i = first; i <= last; ++i)
        setField(record, table[i], readFieldBytes(bytes, table[i], base));
}

// Writes the fields of a table in table order as decimal numbers with the fields' signedness,
// one blank between two, and a line feed, into `out` (room for 7 characters a field: a word
// takes at most 6, "-32768"), and gives the number of characters written. The text line of a
// record in the text lists.
template <typename Record, size_t N>
inline size_t formatFieldLine(const Record& record, const RecordField<Record> (&table)[N],
                              char* out)
{
    size_t length = 0;
    for (size_t i = 0; i < N; ++i) {
        length += formatDecimal(getField(record, table[i]), out + length);
        out[length++] = i + 1 < N ? ' ' : '\n';
    }
    return length;
}
