/*
 * Reads one line byte by byte straight from the stream's buffer, stopping at a line break, the end
 * or the length bound.
 */
#include "platform/TextLines.h"
#include <istream>

TextLines::Read TextLines::Next(std::istream& in, std::string& line, size_t maxBytes) {
    line.clear();
    std::streambuf* buf = in.rdbuf();
    if (!in.good() || !buf) return Read::End;
    for (;;) {
        const int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            // Reading the buffer directly sets no stream state, so the end is marked here for the
            // next call's good() test.
            in.setstate(std::ios::eofbit);
            return line.empty() ? Read::End : Read::Line;
        }
        if (c == '\n') return Read::Line;
        // Tested after the line break, so a line of exactly maxBytes still counts. The byte that
        // went past the bound is already consumed.
        if (line.size() == maxBytes) return Read::TooLong;
        line += char(c);
    }
}

std::string TextLines::TooLongError(size_t maxBytes) {
    return "the line is longer than " + std::to_string(maxBytes) + " bytes";
}
