/*
 * A settings label with size, weight and colour fixed for notes.
 */
#include "DodiZavudiApp/Settings/Components/NoteText.h"

namespace DodiZavudiApp {

NoteText::NoteText(const QString& text, QWidget* parent) : SettingsLabel(text, 12, QFont::Normal, secondary(), parent)
{
}

} // namespace DodiZavudiApp
