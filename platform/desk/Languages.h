// The user's preferred languages, as the system's language settings list them, most preferred
// first ("ja", "en-US", "ja_JP.UTF-8"; the form does not matter to the desktop).
//
// A fresh desktop takes them from the environment, as a Linux user sets them: LANGUAGE (a list
// separated by ":") when it is set and not empty, otherwise the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty. "C" and "POSIX" (with any suffix such as ".UTF-8") stand for
// English, "en". A code longer than kLongestLanguageCode is no language: it is skipped as if it
// were not there, and the next one is used; the first kMostLanguages codes are kept. Without any
// of them the list is "en" alone.
//
// As on macOS, a process keeps the languages it launched with: the hosted application reads the
// list once, when the desk launches it (Desk::LaunchOwn), and a later change of the user's
// languages reaches it only at its next launch.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace desk {

// Language codes are short: a BCP 47 tag as macOS lists it is rarely over a dozen bytes (RFC 5646
// asks implementations to handle 35), and a POSIX locale name such as "ja_JP.UTF-8@modifier" is
// about twenty. 64 bytes leaves room for any real one while keeping every step over a code cheap.
constexpr std::size_t kLongestLanguageCode = 64;
// The most languages kept from the environment: a user lists a handful.
constexpr std::size_t kMostLanguages = 32;

const std::vector<std::string>& PreferredLanguages();
// The user changes the list (an empty list reads as "en").
void SetPreferredLanguages(std::vector<std::string> languages);

// The list the environment gives (see above); `getenv` reads a variable, nullptr when unset.
std::vector<std::string> LanguagesFromEnvironment(const char* (*getenv)(const char*));

// The languages of the hosted application's process: the list as it was when the process
// launched. While no launched process runs (a test that calls the lookup by itself), the list of
// the moment, as a process started now would read it.
const std::vector<std::string>& ProcessLanguages();
// The launch of the hosted application's process reads the list (called by Desk::LaunchOwn).
void ReadLanguagesAtLaunch();

}  // namespace desk
