#pragma once
// Version information of a program or library file. Our own builds carry it
// as a block of "Name=value" lines in the ELF section ".qversion" (see
// version_block.h); "FileVersion" holds the four numbers of the fixed file
// version. Other shared libraries carry their version in their file name
// (libz.so.1.2.13), which versionFromFileName reads.
#include <QHash>
#include <QString>

#include <array>
#include <cstdint>

namespace auxserv {

class ZVersionInfo {
public:
    enum class Status {
        Present,
        Missing,         // the file has no version block (or does not exist)
        Unreadable,      // the file or its block cannot be read
        NoFixedVersion,  // the block has no valid FileVersion
    };

    static ZVersionInfo read(const QString& path);
    // Parses the text of a version block.
    static ZVersionInfo fromBlock(const QByteArray& block);

    Status status() const { return m_status; }
    bool hasFileVersion() const { return m_status == Status::Present; }
    // A named value of the block, empty when missing.
    QString value(const QString& name) const { return m_values.value(name); }

    // "7.1" or "7.1.0.3": the last two numbers only when either is not 0.
    // Without a fixed version: "-1" (no block), "-2" (unreadable), "-3".
    QString fileVersionText() const;

private:
    Status m_status = Status::Missing;
    std::array<std::uint16_t, 4> m_fileVersion{};
    QHash<QString, QString> m_values;
};

// The version a shared library's file name carries after ".so.", such as
// "1.2.13" for libz.so.1.2.13; empty when it has none.
QString versionFromFileName(const QString& fileName);

} // namespace auxserv
