// The desktop's keyboard preferences for text: which automatic text changes a new text view
// makes while the user types, the spelling corrections and text replacements it knows, and the
// words its spelling checker accepts. As on a new Mac, every change is on.
#pragma once

#include <map>
#include <set>
#include <string>

namespace desk {

struct KeyboardPreferences {
  bool smartInsertDelete = true;        // spaces kept right around pasted and deleted words
  bool continuousSpellChecking = true;  // unknown words are marked as they are typed
  bool dashSubstitution = true;         // two hyphens become an em dash
  bool quoteSubstitution = true;        // straight quotes become curly ones
  bool spellingCorrection = true;       // a misspelt word is corrected when it ends
  bool textReplacement = true;          // a replacement entry is expanded when it ends

  // Misspelt words and their corrections, by the word as typed.
  std::map<std::string, std::string> corrections;
  // The user's text-replacement entries: what is typed, and what it becomes.
  std::map<std::string, std::string> textReplacements;
  // Words of Latin letters that the spelling checker knows, in lower case; any other such word
  // is marked while continuous spell checking is on. Other scripts are not checked.
  std::set<std::string> dictionary;
};

// The desktop's keyboard preferences; a desk reset brings back those of a new Mac.
KeyboardPreferences& keyboardPreferences();

}  // namespace desk
