#ifndef APP_SETTINGS_H_
#define APP_SETTINGS_H_

#include <map>
#include <string>
#include <string_view>

// The byte format of the main window's settings file: key lines of key, TAB,
// value and CR LF, one VT byte, then the window's last text (UTF-8). Written
// strictly, read leniently; the file itself is handled by MainForm.
namespace kiranowa {

// Name of the settings file, resolved against the current directory.
inline constexpr char settingsFileName[] = "pmkloadsetting.txt";

// The settings file as read: every key line's key and value (a later line with
// the same key wins), and the text between the first VT byte and the next one
// (or the end of the file).
struct SettingsContent {
  std::map<std::string, std::string> entries;
  std::string text;
};

// Never fails: any bytes give some content. A file without VT has no text;
// lines end at CR LF only; a line without TAB is a key with an empty value.
SettingsContent parseSettings(std::string_view bytes);

// The whole file: "height", "width" and "keep" lines in this order, VT, text.
std::string formatSettings(int height, int width, bool keep, std::string_view text);

// A window size from the file: the whole value must be one number as strtof
// reads it (in the C locale), with nothing before or after it, finite and in
// range; it is truncated toward zero to an int. Anything else raises
// platform::FatalError naming `key`.
int settingsNumber(const std::string& key, const std::string& value);

}  // namespace kiranowa

#endif  // APP_SETTINGS_H_
