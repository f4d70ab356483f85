/*
 * Compiles and runs a small AppleScript dialect: Tokenize turns source into line-numbered tokens,
 * Parser builds a Program of statements plus its declared properties, and Exec walks the
 * statements against a Context holding variables, the stack of tell targets and the result.
 * Compile keeps the program, so property values written by Set statements or SetProperty last into
 * later runs, while each Execute starts with fresh variables seeded from its bindings. A tell
 * block resolves a bundle path to a running desk process whose model is a Target, and selection,
 * document and do script terms go to the innermost one.
 */
#include "platform/applescript/Script.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/applescript/Target.h"
#include "platform/desk/desk.h"

namespace applescript {

// ---- Compiled form ---------------------------------------------------------------------------

struct Expr {
  // Each kind uses only the fields named beside it; a literal keeps its value in literal, and the
  // other fields stay at their defaults.
  enum class Kind {
    Literal,         // literal
    Variable,        // name
    List,            // kids
    Not,             // kids[0]
    Or,              // kids[0] or kids[1]
    NotIn,           // kids[0] is not in kids[1]
    ItemOf,          // item index of kids[0]
    ExistsDocument,  // index
    ExistsSelection,
    ClassOfSelection,
  };
  Kind kind = Kind::Literal;
  Value literal;
  std::string name;
  // For ItemOf a position counting from 1, for ExistsDocument a document number; ranges are
  // checked only during evaluation.
  int64_t index = 0;
  std::vector<Expr> kids;
};

struct Stmt {
  enum class Kind { Set, SetContents, Tell, Try, If, Return, DoScript };
  Kind kind = Kind::Set;
  int line = 0;
  std::string name;                   // Set: the variable; Tell: the bundle path
  std::vector<Expr> exprs;            // Set/SetContents/If/Return: [0]; DoScript: script, args
  bool hasArguments = false;          // DoScript
  bool javaScript = false;            // DoScript
  bool undoFastEntireScript = false;  // DoScript
  std::vector<Stmt> body, elseBody;
};

// The body is fixed after compiling, but property values change through Set statements and
// SetProperty and stay changed for later runs.
struct Program {
  std::vector<Stmt> body;
  std::map<std::string, Value> properties;  // by lower-case name
};

namespace {

// Folds ASCII letters so keywords, variables and properties match in any case; the unsigned char
// cast keeps tolower defined for bytes above 127.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// ---- Lexer -----------------------------------------------------------------------------------

struct Token {
  enum class Kind { Word, String, Integer, Symbol, Newline, End };
  Kind kind = Kind::End;
  std::string text;  // Word: lower case; String: the unquoted text; Symbol: the character
  int64_t integer = 0;
  int line = 1;
};

ScriptError SyntaxError(int line, const std::string& what) {
  return ScriptError(kErrSyntax, "line " + std::to_string(line) + ": " + what);
}

// One pass over the source; spaces and tabs only separate, every line end yields a Newline token
// that ends a statement, and the list always closes with one End token, which the parser's
// lookahead relies on.
std::vector<Token> Tokenize(const std::string& src) {
  std::vector<Token> out;
  int line = 1;
  size_t i = 0;
  while (i < src.size()) {
    const char c = src[i];
    Token t;
    t.line = line;
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (c == '\n' || c == '\r') {
      t.kind = Token::Kind::Newline;
      out.push_back(t);
      ++line;
      // A CR LF pair is one line end.
      i += (c == '\r' && i + 1 < src.size() && src[i + 1] == '\n') ? 2 : 1;
    } else if (c == '"') {
      t.kind = Token::Kind::String;
      ++i;
      for (;;) {
        // An unclosed string is reported at the line where it opened.
        if (i >= src.size()) throw SyntaxError(t.line, "a string is not closed");
        const char d = src[i];
        if (d == '"') {
          ++i;
          break;
        }
        if (d == '\\') {
          if (i + 1 >= src.size()) throw SyntaxError(line, "a string is not closed");
          const char e = src[i + 1];
          if (e != '"' && e != '\\')
            throw SyntaxError(line, std::string("unknown escape \\") + e + " in a string");
          t.text += e;
          i += 2;
          continue;
        }
        // A string may span lines; the counter advances so later tokens keep their true line
        // numbers.
        if (d == '\n' || d == '\r') ++line;
        t.text += d;
        ++i;
      }
      out.push_back(t);
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      t.kind = Token::Kind::Integer;
      size_t j = i;
      while (j < src.size() && std::isdigit(static_cast<unsigned char>(src[j]))) ++j;
      // At most 15 digits keeps the value below 10^15, so std::stoll cannot overflow.
      if (j - i > 15) throw SyntaxError(line, "a number is too long");
      t.integer = std::stoll(src.substr(i, j - i));
      t.text = src.substr(i, j - i);
      i = j;
      out.push_back(t);
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      t.kind = Token::Kind::Word;
      size_t j = i;
      while (j < src.size() && (std::isalnum(static_cast<unsigned char>(src[j])) || src[j] == '_'))
        ++j;
      // Stored lower-case, so TELL, Tell and tell are the same word.
      t.text = Lower(src.substr(i, j - i));
      i = j;
      out.push_back(t);
    } else if (c == '{' || c == '}' || c == '(' || c == ')' || c == ',' || c == ':') {
      t.kind = Token::Kind::Symbol;
      t.text = std::string(1, c);
      ++i;
      out.push_back(t);
    } else {
      // Only braces, parentheses, comma and colon are symbols; a period or hyphen, for example,
      // stops tokenizing.
      throw SyntaxError(line, "unexpected character \"" + std::string(1, c) + "\"");
    }
  }
  Token end;
  end.line = line;
  out.push_back(end);
  return out;
}

// ---- Parser ----------------------------------------------------------------------------------

// Class names a script may write, longest first so that "text frame" wins over "text".
const std::vector<std::vector<std::string>>& ClassNames() {
  static const std::vector<std::vector<std::string>> names = [] {
    std::vector<std::vector<std::string>> n = {{"text", "style", "range"},
                                               {"text", "column"},
                                               {"text", "frame"},
                                               {"insertion", "point"},
                                               {"text"},
                                               {"character"},
                                               {"word"},
                                               {"line"},
                                               {"paragraph"},
                                               {"story"},
                                               {"graphic"},
                                               {"rectangle"},
                                               {"oval"},
                                               {"polygon"},
                                               {"group"},
                                               {"image"},
                                               {"table"},
                                               {"cell"},
                                               {"list"},
                                               {"document"}};
    // stable_sort by word count keeps the listed order among equal lengths, so ClassAt tries
    // three-word names first and text frame matches before text.
    std::stable_sort(n.begin(), n.end(),
                     [](const auto& a, const auto& b) { return a.size() > b.size(); });
    return n;
  }();
  return names;
}

// Identifier refuses these words as variable and property names.
bool IsKeyword(const std::string& w) {
  static const std::array<const char*, 33> words = {
      "property", "set",       "to",     "tell",     "application", "end",         "try",
      "if",       "then",      "else",   "return",   "not",         "or",          "and",
      "exists",   "selection", "class",  "of",       "contents",    "item",        "is",
      "in",       "do",        "script", "language", "javascript",  "applescript", "with",
      "undo",     "mode",      "true",   "false",    "insertion"};
  return std::find(words.begin(), words.end(), w) != words.end();
}

class Parser {
 public:
  // Recursive descent over the tokens; a syntax error throws ScriptError at the first token that
  // does not fit.
  explicit Parser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

  std::unique_ptr<Program> ParseProgram() {
    auto program = std::make_unique<Program>();
    // Lets Property record declarations into the program being built.
    program_ = program.get();
    program->body = Block(true);
    if (Peek().kind != Token::Kind::End) throw Unexpected("a statement");
    return program;
  }

 private:
  // Clamps to the last token, End, so looking past the script keeps reading End.
  const Token& Peek(size_t ahead = 0) const { return t_[std::min(pos_ + ahead, t_.size() - 1)]; }
  Token Next() {
    Token t = Peek();
    // Never moves past End, so repeated calls at the end answer End.
    if (pos_ < t_.size() - 1) ++pos_;
    return t;
  }
  bool IsWord(const char* w, size_t ahead = 0) const {
    return Peek(ahead).kind == Token::Kind::Word && Peek(ahead).text == w;
  }
  bool IsSymbol(const char* s) const {
    return Peek().kind == Token::Kind::Symbol && Peek().text == s;
  }
  static std::string Describe(const Token& t) {
    switch (t.kind) {
      case Token::Kind::Word:
      case Token::Kind::Integer:
        return "\"" + t.text + "\"";
      case Token::Kind::String:
        return "a string";
      case Token::Kind::Symbol:
        return "\"" + t.text + "\"";
      case Token::Kind::Newline:
        return "the end of the line";
      case Token::Kind::End:
        return "the end of the script";
    }
    return "";
  }
  ScriptError Unexpected(const std::string& wanted) const {
    // For example, tell application at the end of a line gives expected the application's name but
    // found the end of the line.
    return SyntaxError(Peek().line, "expected " + wanted + " but found " + Describe(Peek()));
  }
  void ExpectWord(const char* w) {
    if (!IsWord(w)) throw Unexpected(std::string("\"") + w + "\"");
    Next();
  }
  void ExpectSymbol(const char* s) {
    if (!IsSymbol(s)) throw Unexpected(std::string("\"") + s + "\"");
    Next();
  }
  void EndOfStatement() {
    // End is left unconsumed so the enclosing Block sees it next.
    if (Peek().kind == Token::Kind::End) return;
    if (Peek().kind != Token::Kind::Newline) throw Unexpected("the end of the line");
    Next();
  }
  void SkipBlankLines() {
    while (Peek().kind == Token::Kind::Newline) Next();
  }
  std::string Identifier() {
    const Token& t = Peek();
    // A word that starts a class name is refused too, so text, line or list cannot name a
    // variable.
    if (t.kind != Token::Kind::Word || IsKeyword(t.text) || ClassAt() > 0)
      throw Unexpected("a variable name");
    return Next().text;
  }
  // How many words of a class name stand here (0: none).
  size_t ClassAt() const {
    for (const auto& name : ClassNames()) {
      bool match = true;
      for (size_t k = 0; k < name.size() && match; ++k) match = IsWord(name[k].c_str(), k);
      if (match) return name.size();
    }
    return 0;
  }

  // Statements up to "end"/"else" (or the end of the script at top level).
  std::vector<Stmt> Block(bool topLevel) {
    std::vector<Stmt> out;
    for (;;) {
      SkipBlankLines();
      if (Peek().kind == Token::Kind::End) {
        if (!topLevel) throw Unexpected("\"end\"");
        return out;
      }
      if (!topLevel && (IsWord("end") || IsWord("else"))) return out;
      if (IsWord("property")) {
        // Properties are stored at parse time, not run as statements, so they only make sense at
        // top level.
        if (!topLevel) throw SyntaxError(Peek().line, "a property is declared inside a block");
        Property();
        continue;
      }
      out.push_back(Statement());
    }
  }

  // property name : "text" — only a string literal may set the initial value, recorded when
  // compiling rather than when the line is reached.
  void Property() {
    const int line = Next().line;
    const std::string name = Identifier();
    ExpectSymbol(":");
    if (Peek().kind != Token::Kind::String) throw Unexpected("a string");
    // Names arrive lower-cased from the tokenizer, so Foo and foo count as the same property.
    if (program_->properties.count(name))
      throw SyntaxError(line, "the property " + name + " is declared twice");
    program_->properties[name] = Value::MakeText(Next().text);
    EndOfStatement();
  }

  void BlockEnd(const char* word) {
    ExpectWord("end");
    ExpectWord(word);
    EndOfStatement();
  }

  Stmt Statement() {
    Stmt s;
    s.line = Peek().line;
    if (IsWord("set")) {
      Next();
      if (IsWord("contents")) {
        Next();
        ExpectWord("of");
        ExpectWord("selection");
        s.kind = Stmt::Kind::SetContents;
      } else {
        s.kind = Stmt::Kind::Set;
        // Identifier keeps keywords and class names from being assigned.
        s.name = Identifier();
      }
      ExpectWord("to");
      s.exprs.push_back(Expression());
      EndOfStatement();
    } else if (IsWord("tell")) {
      Next();
      ExpectWord("application");
      // The name is a bundle path that FindApplication matches against running executables.
      if (Peek().kind != Token::Kind::String) throw Unexpected("the application's name");
      s.kind = Stmt::Kind::Tell;
      s.name = Next().text;
      EndOfStatement();
      s.body = Block(false);
      BlockEnd("tell");
    } else if (IsWord("try")) {
      Next();
      EndOfStatement();
      s.kind = Stmt::Kind::Try;
      s.body = Block(false);
      BlockEnd("try");
    } else if (IsWord("if")) {
      Next();
      s.kind = Stmt::Kind::If;
      s.exprs.push_back(Expression());
      ExpectWord("then");
      // Only the block form exists: then must end its line, so a one-line if is a syntax error.
      if (Peek().kind != Token::Kind::Newline) throw Unexpected("the end of the line");
      EndOfStatement();
      s.body = Block(false);
      if (IsWord("else")) {
        Next();
        EndOfStatement();
        s.elseBody = Block(false);
      }
      BlockEnd("if");
    } else if (IsWord("return")) {
      Next();
      s.kind = Stmt::Kind::Return;
      // A bare return keeps exprs empty, and the run's result becomes an empty Value.
      if (Peek().kind != Token::Kind::Newline && Peek().kind != Token::Kind::End)
        s.exprs.push_back(Expression());
      EndOfStatement();
    } else if (IsWord("do")) {
      Next();
      ExpectWord("script");
      s.kind = Stmt::Kind::DoScript;
      s.exprs.push_back(Expression());
      ExpectWord("language");
      if (IsWord("javascript")) {
        Next();
        s.javaScript = true;
      } else if (IsWord("applescript")) {
        Next();
        // This form reads do script x language applescript language.
        ExpectWord("language");
      } else {
        throw Unexpected("\"javascript\" or \"applescript language\"");
      }
      if (IsWord("with")) {
        Next();
        ExpectWord("arguments");
        s.hasArguments = true;
        // Lands at exprs[1], which ExecOne reads only when hasArguments is set.
        s.exprs.push_back(Expression());
      }
      if (IsWord("undo")) {
        Next();
        ExpectWord("mode");
        ExpectWord("fast");
        ExpectWord("entire");
        ExpectWord("script");
        s.undoFastEntireScript = true;
      }
      EndOfStatement();
    } else {
      throw Unexpected("a statement");
    }
    return s;
  }

  // or has the lowest precedence and groups to the left: a or b or c becomes (a or b) or c.
  Expr Expression() {
    Expr left = NotExpression();
    while (IsWord("or")) {
      Next();
      Expr e;
      e.kind = Expr::Kind::Or;
      e.kids.push_back(std::move(left));
      e.kids.push_back(NotExpression());
      left = std::move(e);
    }
    return left;
  }

  Expr NotExpression() {
    if (IsWord("not")) {
      Next();
      Expr e;
      e.kind = Expr::Kind::Not;
      // Recursing allows not not x; not applies to a whole is not in test, as in not x is not in
      // y.
      e.kids.push_back(NotExpression());
      return e;
    }
    Expr left = Primary();
    if (IsWord("is")) {
      Next();
      ExpectWord("not");
      ExpectWord("in");
      Expr e;
      e.kind = Expr::Kind::NotIn;
      e.kids.push_back(std::move(left));
      // Both sides of is not in are primaries, so an or on the right needs parentheses.
      e.kids.push_back(Primary());
      return e;
    }
    return left;
  }

  Expr Primary() {
    Expr e;
    const Token& t = Peek();
    if (t.kind == Token::Kind::String) {
      e.literal = Value::MakeText(Next().text);
    } else if (t.kind == Token::Kind::Integer) {
      e.literal = Value::MakeInteger(Next().integer);
    } else if (IsSymbol("(")) {
      Next();
      // Parentheses make no node of their own; the inner expression takes e's place.
      e = Expression();
      ExpectSymbol(")");
    } else if (IsSymbol("{")) {
      Next();
      e.kind = Expr::Kind::List;
      // Braces with nothing between them make an empty list.
      if (!IsSymbol("}")) {
        e.kids.push_back(Expression());
        while (IsSymbol(",")) {
          Next();
          e.kids.push_back(Expression());
        }
      }
      ExpectSymbol("}");
    } else if (IsWord("true") || IsWord("false")) {
      e.literal = Value::MakeBoolean(Next().text == "true");
    } else if (IsWord("item")) {
      Next();
      if (Peek().kind != Token::Kind::Integer) throw Unexpected("an item number");
      e.kind = Expr::Kind::ItemOf;
      e.index = Next().integer;
      ExpectWord("of");
      // Takes a primary, so item 1 of item 2 of x nests to the right.
      e.kids.push_back(Primary());
    } else if (IsWord("exists")) {
      Next();
      if (IsWord("document")) {
        Next();
        if (Peek().kind != Token::Kind::Integer) throw Unexpected("a document number");
        e.kind = Expr::Kind::ExistsDocument;
        e.index = Next().integer;
      } else if (IsWord("selection")) {
        Next();
        e.kind = Expr::Kind::ExistsSelection;
      } else {
        throw Unexpected("\"document\" or \"selection\"");
      }
    } else if (IsWord("class") && IsWord("of", 1)) {
      Next();
      Next();
      ExpectWord("selection");
      e.kind = Expr::Kind::ClassOfSelection;
    } else if (const size_t words = ClassAt(); words > 0) {
      std::string name;
      // Multi-word class names are rejoined with single spaces, so text   frame becomes text
      // frame.
      for (size_t k = 0; k < words; ++k) name += (k ? " " : "") + Next().text;
      e.literal = Value::MakeClass(name);
    } else {
      e.kind = Expr::Kind::Variable;
      // Anything else must be a variable name; Identifier raises the syntax error for other
      // tokens.
      e.name = Identifier();
    }
    return e;
  }

  std::vector<Token> t_;
  size_t pos_ = 0;
  Program* program_ = nullptr;
};

// ---- Interpreter -----------------------------------------------------------------------------

struct Context {
  // A reference, so Set statements change the compiled program's property values in place.
  Program& program;
  std::map<std::string, Value> variables;
  struct Tell {
    std::shared_ptr<desk::ProcessModel> model;  // kept alive while the block runs
    Target* target;
  };
  // The innermost tell is last; CurrentTarget reads back().
  std::vector<Tell> tells;
  // Once set it is never cleared during a run, so a return inside any block ends every enclosing
  // Exec loop.
  bool returned = false;
  // The value of the last Set, SetContents, Return or do script to run; empty if none ran.
  Value result;
};

Target& CurrentTarget(Context& cx, const std::string& term) {
  // For example, exists selection outside any tell raises kErrNotUnderstood naming selection.
  if (cx.tells.empty())
    throw ScriptError(kErrNotUnderstood,
                      "\"" + term + "\" is only understood inside a tell block.");
  return *cx.tells.back().target;
}

bool Truth(const Value& v, const char* where) {
  // No coercion: only Boolean values count, so if 1 then raises kErrCantMakeType.
  if (v.kind != Value::Kind::Boolean)
    throw ScriptError(kErrCantMakeType, std::string("Can't make ") + v.Describe() +
                                            " into type boolean (" + where + ").");
  return v.boolean;
}

Value Eval(const Expr& e, Context& cx) {
  switch (e.kind) {
    case Expr::Kind::Literal:
      return e.literal;
    case Expr::Kind::Variable: {
      // Variables, bindings from Execute included, shadow properties of the same name.
      if (auto it = cx.variables.find(e.name); it != cx.variables.end()) return it->second;
      if (auto it = cx.program.properties.find(e.name); it != cx.program.properties.end())
        return it->second;
      throw ScriptError(kErrUndefinedVariable, "The variable " + e.name + " is not defined.");
    }
    case Expr::Kind::List: {
      std::vector<Value> items;
      for (const Expr& k : e.kids) items.push_back(Eval(k, cx));
      return Value::MakeList(std::move(items));
    }
    case Expr::Kind::Not:
      return Value::MakeBoolean(!Truth(Eval(e.kids[0], cx), "not"));
    case Expr::Kind::Or:
      // Short-circuits: when the left side is true the right side is neither evaluated nor
      // type-checked.
      if (Truth(Eval(e.kids[0], cx), "or")) return Value::MakeBoolean(true);
      return Value::MakeBoolean(Truth(Eval(e.kids[1], cx), "or"));
    case Expr::Kind::NotIn: {
      const Value item = Eval(e.kids[0], cx);
      Value list = Eval(e.kids[1], cx);
      // A non-list right side acts as a one-item list, so 3 is not in 3 is false; matching uses
      // Value's ==.
      if (list.kind != Value::Kind::List) list = Value::MakeList({list});
      const bool in = std::find(list.items.begin(), list.items.end(), item) != list.items.end();
      return Value::MakeBoolean(!in);
    }
    case Expr::Kind::ItemOf: {
      const Value list = Eval(e.kids[0], cx);
      // Counts from 1: item 1 of {a, b} is a, while item 0, item 3, or any item of a non-list
      // raises kErrCantGet.
      if (list.kind != Value::Kind::List || e.index < 1 ||
          e.index > static_cast<int64_t>(list.items.size()))
        throw ScriptError(kErrCantGet, "Can't get item " + std::to_string(e.index) + " of " +
                                           list.Describe() + ".");
      return list.items[static_cast<size_t>(e.index - 1)];
    }
    case Expr::Kind::ExistsDocument:
      return Value::MakeBoolean(CurrentTarget(cx, "document").ExistsDocument(e.index));
    case Expr::Kind::ExistsSelection:
      return Value::MakeBoolean(CurrentTarget(cx, "selection").ExistsSelection());
    case Expr::Kind::ClassOfSelection:
      return Value::MakeClass(CurrentTarget(cx, "selection").SelectionClass());
  }
  return Value{};
}

// The scriptable application whose executable lies in the bundle at `path`.
Context::Tell FindApplication(const std::string& path) {
  // Matches an executable directly inside the bundle's Contents/MacOS folder: for /Apps/X.app,
  // /Apps/X.app/Contents/MacOS/X matches but a deeper path does not.
  const std::string prefix = path + "/Contents/MacOS/";
  for (desk::Process& p : desk::desk().Processes()) {
    const std::string& exe = p.executablePath;
    if (exe.size() <= prefix.size() || exe.compare(0, prefix.size(), prefix) != 0 ||
        exe.find('/', prefix.size()) != std::string::npos)
      continue;
    // The first matching process decides: a model that is not a Target fails the script instead of
    // the search going on.
    if (auto* target = dynamic_cast<Target*>(p.model.get())) return {p.model, target};
    throw ScriptError(kErrNotUnderstood, p.name + " is not scriptable.");
  }
  throw ScriptError(kErrNotRunning, "Application isn't running: " + path);
}

void Exec(const std::vector<Stmt>& body, Context& cx);

void ExecOne(const Stmt& s, Context& cx) {
  switch (s.kind) {
    case Stmt::Kind::Set: {
      // The property takes the value only when no variable has that name; otherwise the variable,
      // such as a binding, receives it.
      Value v = Eval(s.exprs[0], cx);
      if (auto it = cx.program.properties.find(s.name);
          it != cx.program.properties.end() && !cx.variables.count(s.name))
        it->second = v;
      else
        cx.variables[s.name] = v;
      cx.result = std::move(v);
      return;
    }
    case Stmt::Kind::SetContents: {
      Value v = Eval(s.exprs[0], cx);
      // Integers become their decimal text, so 42 becomes "42"; any other non-text kind raises.
      if (v.kind == Value::Kind::Integer) v = Value::MakeText(std::to_string(v.integer));
      if (v.kind != Value::Kind::Text)
        throw ScriptError(kErrCantMakeType, "Can't make " + v.Describe() + " into type text.");
      CurrentTarget(cx, "selection").SetSelectionContents(v.text);
      cx.result = std::move(v);
      return;
    }
    case Stmt::Kind::Tell: {
      // Resolved before the body runs, so an application that is not running fails before any
      // statement in the block.
      cx.tells.push_back(FindApplication(s.name));
      try {
        Exec(s.body, cx);
      } catch (...) {
        // Popping on any exception lets an enclosing try resume with the outer target current.
        cx.tells.pop_back();
        throw;
      }
      cx.tells.pop_back();
      return;
    }
    case Stmt::Kind::Try:
      try {
        Exec(s.body, cx);
      } catch (const ScriptError&) {
        // A try block without an error handler swallows the error.
      }
      return;
    case Stmt::Kind::If:
      if (Truth(Eval(s.exprs[0], cx), "if"))
        Exec(s.body, cx);
      else
        Exec(s.elseBody, cx);
      return;
    case Stmt::Kind::Return:
      cx.result = s.exprs.empty() ? Value{} : Eval(s.exprs[0], cx);
      cx.returned = true;
      return;
    case Stmt::Kind::DoScript: {
      // Checked before the script expression is evaluated, so outside a tell this error comes
      // first.
      Target& target = CurrentTarget(cx, "do script");
      const Value script = Eval(s.exprs[0], cx);
      if (script.kind != Value::Kind::Text)
        throw ScriptError(kErrCantMakeType, "Can't make " + script.Describe() + " into type text.");
      Target::DoScriptRequest request;
      request.script = script.text;
      request.language =
          s.javaScript ? Target::Language::JavaScript : Target::Language::AppleScript;
      // Left at its default when the statement had no with arguments.
      if (s.hasArguments) request.arguments = Eval(s.exprs[1], cx);
      request.undoFastEntireScript = s.undoFastEntireScript;
      cx.result = target.DoScript(request);
      return;
    }
  }
}

void Exec(const std::vector<Stmt>& body, Context& cx) {
  for (const Stmt& s : body) {
    ExecOne(s, cx);
    // Checked after each statement, so a return stops the remaining statements at every level.
    if (cx.returned) return;
  }
}

// Logs each source line behind a bar, shows a CR as \r so CR LF and CR line ends stay visible, and
// logs an empty line as a bare bar.
void LogSource(const std::string& source) {
  desk::Desk& d = desk::desk();
  size_t start = 0;
  for (;;) {
    const size_t nl = source.find('\n', start);
    std::string line =
        source.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    std::string shown;
    for (char c : line) shown += c == '\r' ? std::string("\\r") : std::string(1, c);
    d.Log("applescript", shown.empty() ? "|" : "| " + shown);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
}

}  // namespace

// ---- Script ----------------------------------------------------------------------------------

Script::Script(std::string source) : source_(std::move(source)) {}
Script::~Script() = default;

bool Script::Compile() {
  // Compiles once; later calls reuse program_ and its current property values.
  if (program_) return true;
  try {
    program_ = Parser(Tokenize(source_)).ParseProgram();
    compileError_.reset();
    return true;
  } catch (const ScriptError& e) {
    // Kept for Execute to rethrow; program_ stays null, so the next call parses again.
    compileError_ = e;
    desk::desk().Log("applescript", std::string("does not compile: ") + e.what());
    return false;
  }
}

bool Script::SetProperty(const std::string& name, const Value& value) {
  if (!Compile()) return false;
  // Lower-cased to match the stored keys, so callers may use any case.
  auto it = program_->properties.find(Lower(name));
  if (it == program_->properties.end()) {
    desk::desk().Log("applescript", "no property " + name);
    return false;
  }
  it->second = value;
  desk::desk().Log("applescript", "property " + name + " = " + value.Describe());
  return true;
}

std::optional<Value> Script::Property(const std::string& name) const {
  // Does not compile: before a successful Compile there are no properties to read.
  if (!program_) return std::nullopt;
  auto it = program_->properties.find(Lower(name));
  if (it == program_->properties.end()) return std::nullopt;
  return it->second;
}

Value Script::Execute(const std::map<std::string, Value>& bindings) {
  // A failed compile surfaces to the caller as the stored syntax error.
  if (!Compile()) throw *compileError_;
  desk::Desk& d = desk::desk();
  d.Log("applescript", "run script");
  LogSource(source_);
  // A fresh context per run: no variables, no tells and an empty result.
  Context cx{*program_, {}, {}, false, Value{}};
  // Bindings become lower-cased variables, which shadow same-named properties and receive Set
  // writes in their place.
  for (const auto& [name, value] : bindings) cx.variables[Lower(name)] = value;
  try {
    Exec(program_->body, cx);
  } catch (const ScriptError& e) {
    d.Log("applescript", "error " + std::to_string(e.Number()) + ": " + e.what());
    // Logged, then rethrown unchanged for the caller.
    throw;
  }
  // An empty result, from no statement or a bare return, logs as no result.
  d.Log("applescript", cx.result.IsNothing() ? "no result" : "result " + cx.result.Describe());
  return cx.result;
}

}  // namespace applescript
