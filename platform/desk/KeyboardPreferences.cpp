/*
 * Holds the single set of keyboard preferences, built as on a new Mac: every switch on, a few
 * corrections, one replacement and a small lower-case dictionary. The first call registers a desk
 * reset hook that assigns a fresh copy in place.
 */
#include "platform/desk/KeyboardPreferences.h"

#include "platform/desk/desk.h"

namespace desk {

namespace {

KeyboardPreferences NewMac() {
  KeyboardPreferences p;
  p.corrections = {{"teh", "the"}, {"adn", "and"}, {"recieve", "receive"}, {"wrold", "world"}};
  p.textReplacements = {{"omw", "On my way!"}};
  p.dictionary = {"a",   "an",   "and",  "are",   "as",    "at",    "be",   "but",   "by",
                  "for", "from", "has",  "have",  "he",    "hello", "her",  "his",   "i",
                  "in",  "is",   "it",   "its",   "my",    "not",   "of",   "on",    "or",
                  "she", "that", "the",  "their", "there", "they",  "this", "to",    "was",
                  "way", "we",   "were", "what",  "when",  "which", "with", "world", "you"};
  return p;
}

}  // namespace

KeyboardPreferences& keyboardPreferences() {
  static KeyboardPreferences preferences = NewMac();
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    // The hook calls keyboardPreferences again, which returns the same object because hooked is
    // already true, so no second hook is added.
    desk().OnReset([] { keyboardPreferences() = NewMac(); });
  }
  return preferences;
}

}  // namespace desk
