#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>

#include <optional>

// The assistant's portrait at the centre of the orbit: the avatar chosen in the assistant, read from its
// own files, else our built-in picture.
namespace BramwickUI::LumoPortrait {

struct Loaded {
    QImage image;
    bool live = false; // from the assistant's files, not the built-in picture
};

struct Location {
    QString settings;
    QString customAvatars;
    bool operator==(const Location&) const = default;
};

// Reads the assistant's files again on every call.
std::optional<Loaded> current();
const std::optional<QImage>& fallback();

// The folder of the assistant's executable, found through its desktop entry; none without one.
std::optional<QString> assistantFolder();
// Where a data folder's settings and custom avatars are: under its root pointer when that names an
// absolute folder of this user, else in the data folder itself.
Location location(const QString& dataFolder);
// The picture the newest settings file chooses, when it exists; `appFolder` holds the assistant's
// Resources folder.
std::optional<QString> stillURL(const QString& supportDirectory, const std::optional<QString>& appFolder);
QDateTime modified(const QString& path);

} // namespace BramwickUI::LumoPortrait
