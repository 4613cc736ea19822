// The language of the user interface: Chinese, the program's own texts, or
// English (translations/stakora_en.ts, built into the program). Only the user
// chooses it (帮助 → Language, kept in stakora.conf, or `stakora --lang`),
// never the system's locale: without a choice the program is Chinese.
#pragma once

#include <QString>

// The languages by their codes.
inline constexpr const char* UI_LANGUAGE_CHINESE = "zh";
inline constexpr const char* UI_LANGUAGE_ENGLISH = "en";

// The code of a language as the user may write it ("zh", "en", any case,
// also "zh_CN", "en_GB" and the like); empty for anything else.
QString UiLanguageCode(const QString& strText);

// The language kept in a configuration file (key ui/language); Chinese when
// there is none or it is not one of the codes.
QString SavedUiLanguage(const QString& strConfigPath);
void SaveUiLanguage(const QString& strConfigPath, const QString& strCode);

// Installs the translations of a language into the application: for English
// the program's English texts and Qt's own (its built-in English); for
// Chinese Qt's Chinese texts for its standard dialogs, the program's texts as
// they are. Replaces what an earlier call installed. False when the English
// texts could not be loaded (the window stays Chinese then).
bool InstallUiLanguage(const QString& strCode);

// The language installed last (Chinese before any).
QString CurrentUiLanguage();
