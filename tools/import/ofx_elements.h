// OFX's tags as the reader knows them, and an element's value as the reader takes it.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "tools/import/ascii_case.h"
#include "tools/import/bank_text.h"

enum class OfxTag : std::uint8_t {
    Other,  // every tag the reader passes over
    Ofx,
    BankStatement,
    CardStatement,
    InvestmentStatement,
    Transaction,
    TransactionEnd,
    ListEnd,
    Posted,
    Amount,
    CheckNumber,
    Name,
    Payee,
    Memo,
    AccountId,
    Ledger,
    LedgerEnd,
    BalanceAmount,
    AsOf,
    Status,
    StatusEnd,
    Code,
    Severity,
    Message,
    Trade,  // a trade of an investment statement: what its cash lines leave out
};

namespace ofx_tags {

struct Named {
    std::string_view name;
    OfxTag tag;
};

// Closing tags are named where they end something: the elements of OFX 1.x are not closed, so
// a transaction or a list may end only where the next begins.
inline constexpr Named kNamed[] = {
    {"OFX", OfxTag::Ofx},
    {"STMTRS", OfxTag::BankStatement},
    {"CCSTMTRS", OfxTag::CardStatement},
    {"INVSTMTRS", OfxTag::InvestmentStatement},
    {"STMTTRN", OfxTag::Transaction},
    {"/STMTTRN", OfxTag::TransactionEnd},
    {"/INVBANKTRAN", OfxTag::TransactionEnd},
    {"/BANKTRANLIST", OfxTag::ListEnd},
    {"/INVTRANLIST", OfxTag::ListEnd},
    {"DTPOSTED", OfxTag::Posted},
    {"TRNAMT", OfxTag::Amount},
    {"CHECKNUM", OfxTag::CheckNumber},
    {"NAME", OfxTag::Name},
    {"PAYEE", OfxTag::Payee},
    {"MEMO", OfxTag::Memo},
    {"ACCTID", OfxTag::AccountId},
    {"LEDGERBAL", OfxTag::Ledger},
    {"/LEDGERBAL", OfxTag::LedgerEnd},
    {"BALAMT", OfxTag::BalanceAmount},
    {"DTASOF", OfxTag::AsOf},
    {"STATUS", OfxTag::Status},
    {"/STATUS", OfxTag::StatusEnd},
    {"CODE", OfxTag::Code},
    {"SEVERITY", OfxTag::Severity},
    {"MESSAGE", OfxTag::Message},
    {"BUYDEBT", OfxTag::Trade},
    {"BUYMF", OfxTag::Trade},
    {"BUYOPT", OfxTag::Trade},
    {"BUYOTHER", OfxTag::Trade},
    {"BUYSTOCK", OfxTag::Trade},
    {"CLOSUREOPT", OfxTag::Trade},
    {"INCOME", OfxTag::Trade},
    {"INVEXPENSE", OfxTag::Trade},
    {"JRNLFUND", OfxTag::Trade},
    {"JRNLSEC", OfxTag::Trade},
    {"MARGININTEREST", OfxTag::Trade},
    {"REINVEST", OfxTag::Trade},
    {"RETOFCAP", OfxTag::Trade},
    {"SELLDEBT", OfxTag::Trade},
    {"SELLMF", OfxTag::Trade},
    {"SELLOPT", OfxTag::Trade},
    {"SELLOTHER", OfxTag::Trade},
    {"SELLSTOCK", OfxTag::Trade},
    {"SPLIT", OfxTag::Trade},
    {"TRANSFER", OfxTag::Trade},
};

// A name's first eight bytes as one word, the first byte lowest, the rest zero.
constexpr std::uint64_t HeadOf(std::string_view name) {
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < name.size() && i < 8; ++i)
        head |= std::uint64_t{static_cast<unsigned char>(name[i])} << (8 * i);
    return head;
}

// Every tag of a file is looked up, so the names are found by a hash of their length and first
// eight bytes, laid out when the program is built; a name the table lacks ends at an empty
// slot. The hash clears each byte's bit 5, so a name in small letters finds its capitals.
constexpr std::size_t kSlots = 128;
static_assert(std::size(kNamed) < kSlots / 2, "the slots must stay mostly empty");
constexpr std::uint64_t kFolded = ~0x2020202020202020ULL;

constexpr std::size_t Hash(std::uint64_t head, std::size_t size) {
    return (static_cast<std::size_t>(((head & kFolded) * 0x9E3779B97F4A7C15ULL) >> 57) ^ size) % kSlots;
}

constexpr std::array<std::uint64_t, std::size(kNamed)> HeadsOf() {
    std::array<std::uint64_t, std::size(kNamed)> heads{};
    for (std::size_t i = 0; i < heads.size(); ++i) heads[i] = HeadOf(kNamed[i].name);
    return heads;
}

inline constexpr std::array<std::uint64_t, std::size(kNamed)> kHeads = HeadsOf();

constexpr std::array<std::uint8_t, kSlots> LaidOut() {
    std::array<std::uint8_t, kSlots> slots{};  // each an index into kNamed plus one; 0 is empty
    for (std::size_t i = 0; i < std::size(kNamed); ++i) {
        std::size_t at = Hash(kHeads[i], kNamed[i].name.size());
        while (slots[at] != 0) at = (at + 1) % kSlots;
        slots[at] = static_cast<std::uint8_t>(i + 1);
    }
    return slots;
}

inline constexpr std::array<std::uint8_t, kSlots> kSlotOf = LaidOut();

}  // namespace ofx_tags

// The first `a` or `b` in `text` from `from` up to `limit`, or `limit`. Tags and values are a
// few bytes long, where a library search costs more than it saves: eight bytes are looked at a
// time, past `limit` where the text goes on.
inline std::size_t FindEither(std::string_view text, std::size_t from, std::size_t limit, char a, char b) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHigh = kOnes << 7;
        const std::uint64_t as = kOnes * static_cast<unsigned char>(a), bs = kOnes * static_cast<unsigned char>(b);
        for (; from < limit && from + 8 <= text.size(); from += 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + from, 8);
            // A zero byte where either is: the lowest found is the first, as a borrow only runs up.
            const std::uint64_t x = word ^ as, y = word ^ bs;
            const std::uint64_t found = (((x - kOnes) & ~x) | ((y - kOnes) & ~y)) & kHigh;
            if (found != 0) return std::min(limit, from + static_cast<std::size_t>(std::countr_zero(found)) / 8);
        }
    }
    while (from < limit && text[from] != a && text[from] != b) ++from;
    return std::min(from, limit);
}

inline std::size_t FindByte(std::string_view text, std::size_t from, char c) {
    return FindEither(text, from, text.size(), c, c);
}

// How often `c` is in `text`, eight bytes at a time without a branch for each.
inline std::size_t CountByte(std::string_view text, char c) {
    std::size_t count = 0, at = 0;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kLow = kOnes * 0x7F;
        const std::uint64_t pattern = kOnes * static_cast<unsigned char>(c);
        for (; at + 8 <= text.size(); at += 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + at, 8);
            // Bit 7 of each byte set where the byte is not `c`, exactly: no carry leaves a byte.
            const std::uint64_t x = word ^ pattern, other = ((x & kLow) + kLow) | x;
            // The bytes where it is, one each, summed by the multiplication into the top byte.
            count += (((~other >> 7) & kOnes) * kOnes) >> 56;
        }
    }
    for (; at < text.size(); ++at) count += text[at] == c;
    return count;
}

// The tag `name` is, in any case ("STMTTRN", "/stmttrn"); Other for the rest.
OfxTag OfxTagOfAnyCase(std::string_view name);

// The same, where `readable` bytes from the name's first can be read (at least its size): a
// name of up to eight capitals in its first slot, as most are, is found in a few steps here.
inline OfxTag OfxTagOf(std::string_view name, std::size_t readable) {
    const std::size_t size = name.size();
    if (size == 0 || size > 8 || readable < 8) return OfxTagOfAnyCase(name);
    std::uint64_t head;
    std::memcpy(&head, name.data(), 8);
    if (size < 8) head &= (std::uint64_t{1} << (8 * size)) - 1;
    const std::uint8_t slot = ofx_tags::kSlotOf[ofx_tags::Hash(head, size)];
    if (slot == 0) return OfxTag::Other;
    if (ofx_tags::kHeads[slot - 1] == head && ofx_tags::kNamed[slot - 1].name.size() == size)
        return ofx_tags::kNamed[slot - 1].tag;
    return OfxTagOfAnyCase(name);
}

// The text with XML's entities decoded in one pass, so what one decodes to is never decoded
// again ("&amp;lt;" is "&lt;"): the five named ones and numeric references, as UTF-8. An
// ampersand that starts none of them stays as it is, as OFX 1.x files write it.
std::string DecodeEntities(std::string_view text);

// An element's value: the input's own text, or a decoded copy where it has entities.
struct OfxElement {
    bool seen = false;
    std::string_view text;
    std::string decoded;

    // The value in `input` from `from`, after its tag, to the next tag at `next` or the line's
    // end.
    void Take(std::string_view input, std::size_t from, std::size_t next) {
        seen = true;
        const std::size_t stop = FindEither(input, from, next, '\n', '&');
        if (stop == next || input[stop] == '\n') {
            text = Trim(input.substr(from, stop - from));
            return;
        }
        decoded = DecodeEntities(Trim(input.substr(from, FindEither(input, stop, next, '\n', '\n') - from)));
        text = decoded;
    }
    void Reset() {
        seen = false;
        text = {};
    }
};
