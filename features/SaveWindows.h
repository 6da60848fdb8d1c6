#pragma once
// The save as text, from the settings window: its export button shows the text of the
// whole save (the cloud payload's form) and copies it to the clipboard; its import button
// reads a text from the clipboard, shows the area, hero level and coins it holds and asks
// before it replaces the save. The current save is backed up before it is replaced.

#include <string>

class DataManager;
class Setting;

namespace savewindows {

// Children of the settings window.
constexpr int kExportTag = 17;
constexpr int kImportTag = 18;
// Names of the labels and buttons inside them.
constexpr const char* kMessageName = "message";
constexpr const char* kTextName = "saveText";
constexpr const char* kYesName = "yes";
constexpr const char* kNoName = "no";

// Adds the export and import buttons to the settings window's extra controls (once).
void install();

// The windows the buttons open, added to `window`. Import reads the clipboard first,
// which on a phone answers on a later frame.
void showExport(Setting& window, DataManager& data);
void showImport(Setting& window, DataManager& data);
// The import window for a text read from the clipboard.
void showImportOf(Setting& window, DataManager& data, const std::string& pasted);

// The start of a long text, cut at `shown` characters with "..." after it.
std::string preview(const std::string& text, size_t shown);

}  // namespace savewindows
