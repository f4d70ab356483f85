// The AppleScript service: what it compiles, what it refuses, and how scripts run against the
// applications on the desk.
#include <gtest/gtest.h>

#include <string>

#include "engine/InDesign.h"
#include "platform/applescript/Script.h"
#include "platform/kit/NSAppleScriptMBS.h"
#include "platform/layoutapp/LayoutApp.h"
#include "tests/unit/support/World.h"

namespace {

using applescript::Script;
using applescript::ScriptError;
using applescript::Value;

class AppleScriptService : public testing_support::World {};

TEST_F(AppleScriptService, TheTemplatesCompileAndDeclareTheirProperty) {
  // The path holds a quote, a backslash and a space, so each template is also compiled with a path
  // that needs escaping inside an AppleScript string.
  const std::string path = "/Applications/Adobe \"InDesign\"\\ 2024.app";
  struct Case {
    const char* name;
    const char* text;
    const char* property;
  } cases[] = {
      {"selection test", InDesign::kSelectionTestScript, nullptr},
      {"set text", InDesign::kSetTextScript, "myText"},
      {"set text, older method", InDesign::kSetTextOldScript, "myText"},
  };
  for (const Case& c : cases) {
    // Each template is compiled as it stands and with the path spliced in; both must compile and,
    // where a property is named, still declare it with the text ZZZ.
    for (const std::string& source : {std::string(c.text), InDesign::SpliceAppPath(c.text, path)}) {
      Script script(source);
      // The streamed message dereferences CompileError, and gtest builds it only when the
      // assertion fails.
      ASSERT_TRUE(script.Compile()) << c.name << ": " << script.CompileError()->what();
      if (c.property) {
        ASSERT_TRUE(script.Property(c.property).has_value()) << c.name;
        EXPECT_EQ(*script.Property(c.property), Value::MakeText("ZZZ")) << c.name;
      }
    }
  }
}

TEST_F(AppleScriptService, RefusesWhatLiesOutsideItsLanguage) {
  // Each source uses something outside the language the service accepts, such as an unknown
  // command, an operator, a comment, an unknown escape, an unclosed or wrongly closed block, or a
  // property that is not text or is declared twice.
  const char* refused[] = {
      "display dialog \"hello\"",
      "set x to \"a\" & \"b\"",
      "set x to 1 -- a comment",
      "set x to \"a\\nb\"",                     // an escape it does not know
      "set x to \"open",                        // a string that is not closed
      "tell application \"/A.app\"\nreturn 1",  // no end tell
      "tell application \"/A.app\"\nend",       // a bare end
      "try\nreturn 1\nend tell",                // the wrong end
      "if true then return 1",                  // the one-line if
      "if true then\nreturn 1\nelse if false then\nreturn 2\nend if",
      "tell application \"/A.app\"\nproperty p : \"x\"\nend tell",
      "property p : 1",                          // properties hold texts only
      "property p : \"a\"\nproperty p : \"b\"",  // declared twice
      "set contents of selection to",
      "do script \"x\" language perl",
      "do script \"x\" language javascript undo mode auto undo",
      "repeat 3 times\nend repeat",
      "on run\nend run",
      "tell app \"/A.app\"\nend tell",
      "set text to \"x\"",  // a class name is no variable
      "return item x of {1}",
      "set x to {1, 2",
      "set x to y is in {1}",
  };
  for (const char* source : refused) {
    Script script(source);
    // A refused script must report the syntax error number and, if executed anyway, throw
    // ScriptError rather than run.
    EXPECT_FALSE(script.Compile()) << source;
    ASSERT_TRUE(script.CompileError().has_value()) << source;
    EXPECT_EQ(script.CompileError()->Number(), applescript::kErrSyntax) << source;
    EXPECT_THROW(script.Execute(), ScriptError) << source;
  }
}

TEST_F(AppleScriptService, StringLiteralsKeepTabsAndLineEndsAndUnquoteTheirEscapes) {
  Script script("set x to \"a\\\"b\\\\c\t\nd\"\nreturn x");
  EXPECT_EQ(script.Execute(), Value::MakeText("a\"b\\c\t\nd"));
}

TEST_F(AppleScriptService, PropertiesTakeTheirValueAfterCompilation) {
  Script script("property myText : \"ZZZ\"\nreturn {myText, item 1 of {myText}}");
  ASSERT_TRUE(script.Compile());
  // SetProperty answers false for a name that no property declares; the new value reaches both
  // uses of myText, the plain one and the one inside a list.
  EXPECT_TRUE(script.SetProperty("myText", Value::MakeText("new \"value\"")));
  EXPECT_FALSE(script.SetProperty("other", Value::MakeText("x")));
  const Value v = Value::MakeText("new \"value\"");
  EXPECT_EQ(script.Execute(), Value::MakeList({v, v}));
}

TEST_F(AppleScriptService, ResultIsTheReturnedValueElseTheLastStatementsValue) {
  // A bare return gives the empty Value and stops the script before the second set.
  EXPECT_EQ(Script("set a to 1\nreturn\nset a to 2").Execute(), Value{});
  // Without a return, the value of the last statement, here the list from the second set, is the
  // result.
  EXPECT_EQ(Script("set a to 1\nset b to {a, true}").Execute(),
            Value::MakeList({Value::MakeInteger(1), Value::MakeBoolean(true)}));
  EXPECT_EQ(
      Script("if not false or false then\nreturn \"yes\"\nelse\nreturn \"no\"\nend if").Execute(),
      Value::MakeText("yes"));
  // text, word and insertion point are class names used as values, and text is not in the list.
  EXPECT_EQ(Script("return text is not in {word, insertion point}").Execute(),
            Value::MakeBoolean(true));
}

TEST_F(AppleScriptService, RunTimeErrorsCarryTheirNumberAndTryBlocksSwallowThem) {
  // Layout is launched through layoutapp and Plain only as a desk process; a missing application
  // and a path inside Layout's bundle both give the not-running number, while Plain gives the
  // not-understood number.
  layoutapp::Launch("/Applications/Layout.app");
  desk::Process other;
  other.name = "Plain";
  other.executablePath = "/Applications/Plain.app/Contents/MacOS/Plain";
  Desk().Launch(other, false);

  struct Case {
    const char* source;
    int64_t number;
  } cases[] = {
      {"tell application \"/Applications/Missing.app\"\nreturn 1\nend tell",
       applescript::kErrNotRunning},
      {"tell application \"/Applications/Plain.app\"\nreturn 1\nend tell",
       applescript::kErrNotUnderstood},
      {"tell application \"/Applications/Layout.app/Contents\"\nreturn 1\nend tell",
       applescript::kErrNotRunning},
      {"return undefinedName", applescript::kErrUndefinedVariable},
      {"return item 2 of {1}", applescript::kErrCantGet},
      {"if 1 then\nend if", applescript::kErrCantMakeType},
      {"return exists selection", applescript::kErrNotUnderstood},
      {"tell application \"/Applications/Layout.app\"\nreturn class of selection\nend tell",
       applescript::kErrCantGet},
  };
  // Each source must throw with its number, then run again inside try ... end try, where the error
  // is swallowed and the later return 7 is reached.
  for (const Case& c : cases) {
    try {
      Script(c.source).Execute();
      // Reached only when Execute did not throw.
      ADD_FAILURE() << "no error: " << c.source;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.Number(), c.number) << c.source << ": " << e.what();
    }
    const std::string swallowed = std::string("try\n") + c.source + "\nend try\nreturn 7";
    EXPECT_EQ(Script(swallowed).Execute(), Value::MakeInteger(7)) << swallowed;
  }
}

TEST_F(AppleScriptService, OrDoesNotEvaluateItsRightSideWhenTheLeftIsTrue) {
  layoutapp::Launch("/Applications/Layout.app");
  layoutapp::First()->OpenDocument("Book");
  // Nothing is selected: "class of selection" would fail if it were asked.
  Script script(
      "tell application \"/Applications/Layout.app\"\n"
      "if (not (exists selection)) or class of selection is not in {text} then\n"
      "return false\n"
      "end if\n"
      "end tell");
  // Answering false rather than throwing shows that the right side of the or was never evaluated.
  EXPECT_EQ(script.Execute(), Value::MakeBoolean(false));
}

TEST_F(AppleScriptService, ErrorDictionaryIsNullAfterARunWithoutError) {
  kit::ErrorDictionary error;
  kit::NSAppleScriptMBS good("return true");
  const auto result = good.execute(error);
  // A successful run leaves the dictionary null and answers a result that reads as a boolean.
  EXPECT_EQ(error, nullptr);
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(result->booleanValue());

  kit::NSAppleScriptMBS bad("return item 3 of {}");
  // A run-time failure answers null and fills the dictionary, with the error number stored as text
  // under NSAppleScriptErrorNumber.
  EXPECT_EQ(bad.execute(error), nullptr);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->at("NSAppleScriptErrorNumber"), "-1728");

  kit::NSAppleScriptMBS broken("return (");
  // A source that does not compile still goes through execute, which answers null and reports its
  // own error number in the same dictionary.
  EXPECT_FALSE(broken.compile());
  EXPECT_EQ(broken.execute(error), nullptr);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->at("NSAppleScriptErrorNumber"), "-2741");
}

}  // namespace
