#include "tests/integration/support/CompoundFile.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "tests/support/ScopedTempDir.h"

namespace pw::test {

namespace {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFA;  // this and above: end of chain, free and FAT marks
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kDirectoryEntrySize = 128;
constexpr unsigned char kStreamEntry = 2;

template <class T>
T At(const std::string& bytes, std::size_t offset) {
    if (offset + sizeof(T) > bytes.size()) throw std::runtime_error("compound file cut short");
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

class Reader {
public:
    explicit Reader(std::string bytes) : bytes_(std::move(bytes)) {
        if (bytes_.compare(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") != 0) throw std::runtime_error("no compound file");
        sectorSize_ = std::size_t{1} << At<std::uint16_t>(bytes_, 30);
        miniSectorSize_ = std::size_t{1} << At<std::uint16_t>(bytes_, 32);
        const auto fatSectors = At<std::uint32_t>(bytes_, 44);
        // The first 109 FAT sectors are listed in the header, enough for files of several megabytes.
        if (fatSectors > 109) throw std::runtime_error("compound file too large for this reader");
        for (std::uint32_t i = 0; i < fatSectors; ++i) {
            const std::string sector = Sector(At<std::uint32_t>(bytes_, 76 + 4 * i));
            for (std::size_t at = 0; at < sector.size(); at += 4) fat_.push_back(At<std::uint32_t>(sector, at));
        }
        directory_ = Chain(At<std::uint32_t>(bytes_, 48), fat_, [&](std::uint32_t s) { return Sector(s); });
        miniCutoff_ = At<std::uint32_t>(bytes_, 56);
        const std::string miniFat = Chain(At<std::uint32_t>(bytes_, 60), fat_, [&](std::uint32_t s) { return Sector(s); });
        for (std::size_t at = 0; at + 4 <= miniFat.size(); at += 4) miniFat_.push_back(At<std::uint32_t>(miniFat, at));
        // The root entry's stream holds the small streams.
        miniStream_ = Chain(At<std::uint32_t>(directory_, 116), fat_, [&](std::uint32_t s) { return Sector(s); });
    }

    std::map<std::string, std::string> Streams() const {
        std::map<std::string, std::string> streams;
        for (std::size_t entry = 0; entry + kDirectoryEntrySize <= directory_.size(); entry += kDirectoryEntrySize) {
            if (static_cast<unsigned char>(directory_[entry + 66]) != kStreamEntry) continue;
            const auto nameBytes = At<std::uint16_t>(directory_, entry + 64);
            std::string name;
            // UTF-16 names; the ones a document holds are ASCII and control characters.
            for (std::size_t i = 0; i + 2 < nameBytes && i < 64; i += 2) name += directory_[entry + i];
            const auto start = At<std::uint32_t>(directory_, entry + 116);
            const auto size = At<std::uint64_t>(directory_, entry + 120);
            std::string bytes = size < miniCutoff_
                                    ? Chain(start, miniFat_, [&](std::uint32_t s) { return MiniSector(s); })
                                    : Chain(start, fat_, [&](std::uint32_t s) { return Sector(s); });
            if (bytes.size() < size) throw std::runtime_error("compound file stream cut short: " + name);
            bytes.resize(size);
            streams[name] = std::move(bytes);
        }
        return streams;
    }

private:
    std::string Sector(std::uint32_t index) const {
        const std::size_t offset = kHeaderSize + std::size_t{index} * sectorSize_;
        if (offset + sectorSize_ > bytes_.size()) throw std::runtime_error("compound file sector out of range");
        return bytes_.substr(offset, sectorSize_);
    }

    std::string MiniSector(std::uint32_t index) const {
        const std::size_t offset = std::size_t{index} * miniSectorSize_;
        if (offset + miniSectorSize_ > miniStream_.size()) throw std::runtime_error("compound file mini sector out of range");
        return miniStream_.substr(offset, miniSectorSize_);
    }

    template <class F>
    static std::string Chain(std::uint32_t start, const std::vector<std::uint32_t>& table, F&& read) {
        std::string bytes;
        for (std::uint32_t s = start, steps = 0; s < kEndOfChain; s = table.at(s)) {
            if (++steps > table.size()) throw std::runtime_error("compound file chain loops");
            bytes += read(s);
        }
        return bytes;
    }

    std::string bytes_;
    std::size_t sectorSize_ = 512, miniSectorSize_ = 64;
    std::uint32_t miniCutoff_ = 4096;
    std::vector<std::uint32_t> fat_, miniFat_;
    std::string directory_, miniStream_;
};

}  // namespace

std::map<std::string, std::string> CompoundFileStreams(const std::filesystem::path& file) {
    return Reader(ReadAll(file)).Streams();
}

}  // namespace pw::test
