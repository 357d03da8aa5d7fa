#pragma once

#include "BramwickLinkCore/Writer/WriterRecord.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace BramwickLinkCore {

// The writer record file "<short>.writer.json" in the link folder.
class WriterStore {
public:
    static constexpr qint64 formatVersion = 1;

    // What the file holds. A file of a newer format is kept apart from a missing or broken one: a
    // newer app wrote it, so this app must neither take the writer role nor overwrite it.
    struct Loaded {
        enum class State { none, record, newerFormat };
        State state = State::none;
        std::optional<WriterRecord> record; // with State::record
        qint64 foundVersion = 0;            // with State::newerFormat

        bool operator==(const Loaded&) const = default;
    };

    class NewerFormatError : public std::runtime_error {
    public:
        explicit NewerFormatError(qint64 foundVersion)
            : std::runtime_error("writer record of a newer format"), found(foundVersion)
        {
        }
        qint64 found;
    };

    explicit WriterStore(QString fileURL) : m_fileURL(std::move(fileURL)) {}

    static QString defaultURL(const QString& shortName, const QString& home);

    const QString& fileURL() const { return m_fileURL; }

    // Never fails: a missing, unreadable, malformed or older file is State::none.
    Loaded load() const;
    // Writes the record atomically (file 0600, folder 0700). Throws Platform::FileError, or
    // NewerFormatError and leaves the file alone when it is of a newer format.
    void save(const WriterRecord& record) const;

    // The start-up rule over what the file holds: with a newer-format file the assistant keeps the
    // role and nothing is saved.
    static std::pair<WriterRecord, bool> onAppStart(const Loaded& loaded, bool lumoInstalled, const QDateTime& now);

    static QByteArray encode(const WriterRecord& record);
    static Loaded decode(const QByteArray& bytes);

private:
    QString m_fileURL;
};

} // namespace BramwickLinkCore
