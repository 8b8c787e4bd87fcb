/*
 * Draws random GUIDs from a generator kept per thread, which needs no lock, and stores them field
 * by field, so that the padding and byte order of the struct never reach the archive. WriteGuid
 * and ReadGuid must keep the same field order.
 */
#include "record_guid.h"

#include "archive.h"

#include <random>

GUID NewGuid()
{
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    const std::uint64_t high = generator();
    const std::uint64_t low = generator();
    GUID guid{};
    guid.Data1 = static_cast<std::uint32_t>(high >> 32);
    guid.Data2 = static_cast<std::uint16_t>(high >> 16);
    guid.Data3 = static_cast<std::uint16_t>((high & 0x0FFF) | 0x4000);  // version 4
    for (int i = 0; i < 8; ++i)
        guid.Data4[i] = static_cast<std::uint8_t>(low >> (8 * i));
    // Keeps six random bits and forces the top two to 10, so this byte lies between 0x80 and 0xBF.
    guid.Data4[0] = static_cast<std::uint8_t>((guid.Data4[0] & 0x3F) | 0x80);  // RFC 4122 variant
    return guid;
}

void WriteGuid(Archive& ar, const GUID& guid)
{
    ar.writeUInt32(guid.Data1);
    ar.writeUInt16(guid.Data2);
    ar.writeUInt16(guid.Data3);
    ar.write(guid.Data4, sizeof guid.Data4);
}

GUID ReadGuid(Archive& ar)
{
    GUID guid{};
    guid.Data1 = ar.readUInt32();
    guid.Data2 = ar.readUInt16();
    guid.Data3 = ar.readUInt16();
    ar.readExact(guid.Data4, sizeof guid.Data4);
    return guid;
}
