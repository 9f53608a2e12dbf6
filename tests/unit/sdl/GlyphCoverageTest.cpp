// Every character a text of the game can show is in the shipped font: the font is cut down to
// the game's own characters, so a new text with a new character needs the font made again
// (tools/font/make_font.sh).
#include <SDL_ttf.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// The bodies of the string and character literals of C++ source, comments skipped.
std::vector<std::string> Literals(const std::string& code) {
    // Each stretch of source goes to exactly one branch, so a quote inside a comment and a comment
    // mark inside a string are passed over whole. Literals come out in source order, with their
    // escapes still undecoded.
    std::vector<std::string> out;
    const size_t n = code.size();
    auto word = [&](size_t i) { return std::isalnum(static_cast<unsigned char>(code[i])) || code[i] == '_'; };
    for (size_t i = 0; i < n;) {
        if (code.compare(i, 2, "//") == 0) {
            // i stops on the newline itself, which the last branch then steps over.
            i = code.find('\n', i);
            if (i == std::string::npos) break;
        } else if (code.compare(i, 2, "/*") == 0) {
            i = code.find("*/", i + 2);
            if (i == std::string::npos) break;
            i += 2;
        } else if (code[i] == '"' || code[i] == '\'') {
            const char quote = code[i];
            size_t j = i + 1;
            // A backslash takes the next character along, so an escaped quote does not end the
            // literal. That step can carry j to n + 1 at the end of the code, hence the min below.
            // A newline also ends the literal, so a stray quote costs no more than its line.
            while (j < n && code[j] != quote && code[j] != '\n')
                j += code[j] == '\\' ? 2 : 1;
            out.push_back(code.substr(i + 1, std::min(j, n) - i - 1));
            i = j + 1;
        } else if (word(i)) {
            // A whole word or number: a number takes its digit separators (1'000) along.
            const bool number = std::isdigit(static_cast<unsigned char>(code[i]));
            // If a number did not take its separators, the quote in 1'000 would open a character
            // literal. A prefix such as u8 is read here as a word, and its quote starts an
            // ordinary literal on the next pass.
            size_t j = i;
            while (j < n && (word(j) || (number && (code[j] == '\'' || code[j] == '.'))))
                ++j;
            const std::string token = code.substr(i, j - i);
            const bool raw =
                token == "R" || token == "u8R" || token == "uR" || token == "UR" || token == "LR";
            if (!raw || j >= n || code[j] != '"') {
                i = j;
                continue;
            }
            const size_t open = code.find('(', j + 1);
            if (open == std::string::npos) break;
            // For R"x(...)x" the closing mark is )x", so a bare quote inside the body does not end
            // it.
            const std::string close = ")" + code.substr(j + 1, open - j - 1) + "\"";
            const size_t stop = code.find(close, open + 1);
            out.push_back(
                code.substr(open + 1, stop == std::string::npos ? std::string::npos : stop - open - 1));
            if (stop == std::string::npos) break;
            i = stop + close.size();
        } else {
            ++i;
        }
    }
    return out;
}

// The code points of UTF-8 text, with \uXXXX and \UXXXXXXXX escapes decoded.
std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c == '\\' && i + 1 < s.size() && (s[i + 1] == 'u' || s[i + 1] == 'U')) {
            const size_t digits = s[i + 1] == 'u' ? 4 : 8;
            out.push_back(char32_t(std::stoul(s.substr(i + 2, digits), nullptr, 16)));
            i += 2 + digits;
            continue;
        }
        // The lead byte tells the length and holds the top bits; each byte after it adds six more.
        // 中 is E4 B8 AD: E4 >> 4 is 14, so three bytes, and 4, 0x38 and 0x2D join to 0x4E2D. The
        // text must be valid UTF-8.
        const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        for (int k = 1; k < len && i + size_t(k) < s.size(); ++k)
            cp = (cp << 6) | (s[i + size_t(k)] & 0x3F);
        out.push_back(cp);
        i += size_t(len);
    }
    return out;
}

std::string Utf8(char32_t cp) {
    if (cp < 0x80) return std::string(1, char(cp));
    // The reverse of CodePoints: extra counts the bytes after the lead. 0x4E2D needs two, giving
    // E4, then B8 and AD.
    const int extra = cp < 0x800 ? 1 : cp < 0x10000 ? 2 : 3;
    const unsigned char lead[] = {0, 0xC0, 0xE0, 0xF0};
    std::string s(1, char(lead[extra] | (cp >> (6 * extra))));
    for (int k = extra - 1; k >= 0; --k)
        s += char(0x80 | ((cp >> (6 * k)) & 0x3F));
    return s;
}

// Every character of the game's string literals, with the first file it appears in.
std::map<char32_t, std::string> GameCharacters() {
    std::map<char32_t, std::string> found;
    // ASCII is required whether or not a literal uses it, so the scan below adds only what lies
    // above 0x7E.
    for (char c = ' '; c < 0x7F; ++c)
        found.emplace(char32_t(c), "(printable ASCII)");
    for (const char* folder : {"state", "engine", "slot", "compare", "bonus", "shell", "ads", "app"}) {
        const fs::path dir = fs::path(SLOTGAME_SOURCE_DIR) / folder;
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream code;
            code << in.rdbuf();
            for (const auto& literal : Literals(code.str()))
                for (char32_t cp : CodePoints(literal))
                    if (cp > 0x7E)
                        found.emplace(cp, fs::relative(entry.path(), SLOTGAME_SOURCE_DIR).string());
        }
    }
    return found;
}
} // namespace

TEST(GlyphCoverage, TheScannerFindsLiteralsAndSkipsComments) {
    const std::string code = "// 註解\nauto a = \"載入\"; /* 忽略 */ char b = '中'; int n = 1'000;\n"
                             "auto r = R\"x(原\"始)x\"; auto u = u8\"\\u91d1\";";
    std::string seen;
    for (const auto& l : Literals(code))
        for (char32_t cp : CodePoints(l))
            if (cp > 0x7E) seen += Utf8(cp);
    // The quote between 原 and 始 is missing here because it is ASCII; it still proves that the raw
    // literal was not cut short there.
    EXPECT_EQ(seen, "載入中原始金");
}

TEST(GlyphCoverage, TheShippedFontHasEveryCharacterTheGameCanShow) {
    const fs::path fonts = fs::path(SLOTGAME_SOURCE_DIR) / "assets/fonts";
    if (!fs::exists(fonts / "GameFont.otf")) GTEST_SKIP() << "no shipped font at " << fonts / "GameFont.otf";
    const auto characters = GameCharacters();
    // A scan that found nothing would leave only ASCII to check, and the test would pass without
    // looking at the game's texts.
    ASSERT_TRUE(characters.count(U'載')) << "the scan found none of the loading screen's text";
    ASSERT_EQ(TTF_Init(), 0);
    for (const char* file : {"GameFont.otf", "GameFont-Bold.otf"}) {
        if (!fs::exists(fonts / file)) continue;
        TTF_Font* font = TTF_OpenFont((fonts / file).string().c_str(), 24);
        ASSERT_TRUE(font) << TTF_GetError();
        std::string missing;
        // The missing characters are gathered first, so one failure names them all, in code point
        // order.
        for (const auto& [cp, where] : characters)
            if (!TTF_GlyphIsProvided32(font, Uint32(cp))) missing += " " + Utf8(cp) + " (" + where + ")";
        EXPECT_TRUE(missing.empty()) << file << " lacks" << missing << "; run tools/font/make_font.sh";
        // A font has to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
        TTF_CloseFont(font);
    }
    TTF_Quit();
}
