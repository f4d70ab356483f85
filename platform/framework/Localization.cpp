#include "platform/framework/Localization.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/desk/Languages.h"
#include "platform/desk/ModuleState.h"
#include "platform/text/Utf8.h"

namespace framework {

namespace {

std::string& ResourcesFolder() {
  static std::string folder = VANTREL_BUNDLE_RESOURCES_DIR;
  return folder;
}

// A catalogue of the application bundle is a few kilobytes; anything far larger is not one.
constexpr std::uintmax_t kLargestCatalogue = 1u << 24;

constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kMagicSwapped = 0xde120495;

class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  bool swapped = false;

  std::optional<uint32_t> Word(uint64_t offset) const {
    if (offset + 4 > bytes_.size()) return std::nullopt;
    uint32_t w = 0;
    for (int i = 0; i < 4; ++i) {
      const auto b = static_cast<uint32_t>(static_cast<unsigned char>(bytes_[offset + i]));
      w |= swapped ? b << (8 * (3 - i)) : b << (8 * i);
    }
    return w;
  }

  // The string of table entry `index`: length and offset, then the bytes, then a NUL.
  std::optional<std::string_view> String(uint64_t table, uint64_t index) const {
    const auto length = Word(table + 8 * index);
    const auto offset = Word(table + 8 * index + 4);
    if (!length || !offset) return std::nullopt;
    const uint64_t end = uint64_t{*offset} + *length;
    if (end + 1 > bytes_.size() || bytes_[end] != '\0') return std::nullopt;
    return std::string_view(bytes_).substr(*offset, *length);
  }

 private:
  const std::string& bytes_;
};

// The file's bytes, read up to the size a catalogue may have.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  char block[1 << 16];
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    bytes.append(block, static_cast<size_t>(in.gcount()));
    if (bytes.size() > kLargestCatalogue) return std::nullopt;
  }
  if (in.bad()) return std::nullopt;
  return bytes;
}

// The process keeps each catalogue it has parsed, as a macOS process keeps a bundle's strings
// tables, so that a lookup costs a stat of the file, not a read and a parse. The file is read
// again when its size or modification time (in nanoseconds) changes. A file rewritten with the
// same size within one tick of the file system's clock (a few milliseconds on Linux, whose file
// times come from a coarse clock) keeps its old texts until the process ends.
struct CachedCatalogue {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type modified;
  std::optional<MessageCatalog> catalog;  // none for a damaged file
};
std::map<std::filesystem::path, CachedCatalogue> catalogues;
size_t parses = 0;
const desk::ModuleState state("framework localization", [] {
  catalogues.clear();
  parses = 0;
});

// The catalogue in this file, none when it is missing, unreadable or damaged.
const MessageCatalog* CatalogueIn(const std::filesystem::path& file) {
  std::error_code sizeError, timeError;
  const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
  const auto modified = std::filesystem::last_write_time(file, timeError);
  if (sizeError || timeError || size > kLargestCatalogue) {
    catalogues.erase(file);
    return nullptr;
  }
  if (const auto it = catalogues.find(file);
      it != catalogues.end() && it->second.size == size && it->second.modified == modified)
    return it->second.catalog ? &*it->second.catalog : nullptr;
  ++parses;
  CachedCatalogue& entry = catalogues[file];
  entry = CachedCatalogue{size, modified, std::nullopt};
  if (std::optional<std::string> bytes = ReadFile(file))
    entry.catalog = MessageCatalog::Parse(std::move(*bytes));
  return entry.catalog ? &*entry.catalog : nullptr;
}

// The localisation in force for a language code: the folder of the first candidate the bundle has.
std::optional<std::filesystem::path> LocalizationFolder(const std::string& languageCode) {
  for (const std::string& candidate : LocalizationCandidates(languageCode)) {
    std::error_code ec;
    const std::filesystem::path folder =
        std::filesystem::path(ResourcesFolder()) / (candidate + ".lproj");
    if (std::filesystem::is_directory(folder, ec)) return folder;
  }
  return std::nullopt;
}

}  // namespace

std::optional<MessageCatalog> MessageCatalog::Parse(std::string bytes) {
  Reader reader(bytes);
  const auto magic = reader.Word(0);
  if (!magic || (*magic != kMagic && *magic != kMagicSwapped)) return std::nullopt;
  reader.swapped = *magic == kMagicSwapped;
  const auto revision = reader.Word(4);
  const auto count = reader.Word(8);
  const auto originals = reader.Word(12);
  const auto translations = reader.Word(16);
  // Major revisions 0 and 1 share the tables read here.
  if (!revision || (*revision >> 16) > 1 || !count || !originals || !translations)
    return std::nullopt;
  if (uint64_t{*count} * 8 > bytes.size()) return std::nullopt;
  // msgfmt stores every string once, so the entries together never claim more bytes than the
  // file holds. A file whose entries do (say, all pointing at one long string) is damaged: read,
  // it would copy that string once for each entry.
  uint64_t claimed = 0;
  for (uint64_t i = 0; i < *count; ++i) {
    const auto keyLength = reader.Word(*originals + 8 * i);
    const auto textLength = reader.Word(*translations + 8 * i);
    if (!keyLength || !textLength) return std::nullopt;
    claimed += uint64_t{*keyLength} + 1 + *textLength + 1;  // each with its NUL
    if (claimed > bytes.size()) return std::nullopt;
  }

  MessageCatalog catalog;
  for (uint64_t i = 0; i < *count; ++i) {
    const auto key = reader.String(*originals, i);
    const auto text = reader.String(*translations, i);
    if (!key || !text) return std::nullopt;
    if (!text::IsWellFormedUTF8(*key) || !text::IsWellFormedUTF8(*text)) return std::nullopt;
    // A plural message holds its forms one after another, each ended by a NUL.
    catalog.messages_.emplace_back(std::string(*key),
                                   std::string(text->substr(0, text->find('\0'))));
  }
  return catalog;
}

std::optional<std::string> MessageCatalog::Find(std::string_view key) const {
  for (const auto& [k, text] : messages_) {
    // The key of a plural message ends at its first form.
    if (std::string_view(k).substr(0, k.find('\0')) == key) return text;
  }
  return std::nullopt;
}

std::vector<std::string> LocalizationCandidates(const std::string& languageCode) {
  if (languageCode.size() > desk::kLongestLanguageCode) return {};
  std::string code = languageCode.substr(0, languageCode.find_first_of(".@"));
  if (code.empty()) return {};
  // One pass: the separators become "_", the language before the first is lower case, and
  // where each part ends is noted; each candidate is then a prefix of the code.
  std::vector<size_t> ends;
  for (size_t i = 0; i < code.size(); ++i) {
    char& c = code[i];
    if (c == '-') c = '_';
    if (c == '_') {
      ends.push_back(i);
    } else if (!std::isalnum(static_cast<unsigned char>(c))) {
      return {};
    } else if (ends.empty()) {
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  ends.push_back(code.size());
  std::vector<std::string> candidates;
  for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
    if (*end > 0) candidates.push_back(code.substr(0, *end));
  }
  return candidates;
}

size_t CatalogueParses() {
  return parses;
}

std::string BundleResourcesFolder() {
  return ResourcesFolder();
}

std::string SetBundleResourcesFolder(std::string folder) {
  std::string before = std::move(ResourcesFolder());
  ResourcesFolder() = std::move(folder);
  return before;
}

std::string SystemGetLocalizedString(const std::string& key, const std::string& englishDefault,
                                     const std::string& languageCode) {
  std::optional<std::filesystem::path> folder;
  if (languageCode.empty()) {
    for (const std::string& language : desk::ProcessLanguages()) {
      if ((folder = LocalizationFolder(language))) break;
    }
  } else {
    folder = LocalizationFolder(languageCode);
  }
  if (!folder) return englishDefault;
  const MessageCatalog* catalog = CatalogueIn(*folder / "Localizable.mo");
  if (!catalog) return englishDefault;
  return catalog->Find(key).value_or(englishDefault);
}

}  // namespace framework
