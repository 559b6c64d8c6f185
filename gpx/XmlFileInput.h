#pragma once

#include <QFile>
#include <QXmlStreamReader>
#include <string>

// A single token (a text, a tag with its attributes) larger than this ends the reading: Qt holds
// a token whole, and a file of one endless text would otherwise fill memory.
inline constexpr qint64 MaxXmlTokenBytes = 16 * 1024 * 1024;

// An XML file fed to the stream reader in pieces, so that memory holds the token being read
// and not the file.
class TXmlFileInput {
public:
    // Throws TFileError (Open) with the system's reason.
    explicit TXmlFileInput(const std::string& fileName);

    // The next token; Invalid when the XML is not well-formed (Xml().errorString() says why).
    // Throws TFileError on a read failure (Read) or a token beyond MaxXmlTokenBytes (Parse).
    QXmlStreamReader::TokenType Next();
    const QXmlStreamReader& Xml() const { return Stream; }

    // Throws TFileError (Parse) with the reason and the current line.
    [[noreturn]] void Fail(const QString& reason) const;

private:
    std::string FileName;
    QFile File;
    QXmlStreamReader Stream;
    qint64 BytesSinceToken = 0;
};
