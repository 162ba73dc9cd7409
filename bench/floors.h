// The floors the benchmarks are measured against: what the same bytes cost without the program.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

// One write of `bytes` to a new file, its flush, the rename over `name` and the folder's flush.
inline void RawAtomicWrite(const std::string& name, const std::vector<char>& bytes) {
    const std::string temp = name + ".raw";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    size_t done = 0;
    ssize_t n;
    while (done < bytes.size() && (n = ::write(fd, bytes.data() + done, bytes.size() - done)) > 0) done += n;
    ::fsync(fd);
    ::close(fd);
    ::rename(temp.c_str(), name.c_str());
    int dir = ::open(".", O_RDONLY | O_DIRECTORY);
    ::fsync(dir);
    ::close(dir);
}

// The file read into `buffer` (a std::string or std::vector<char>), which is made as long as
// the file when it is shorter and otherwise reused: reused, the copy of the bytes alone, without
// the page faults of fresh memory, which a reader that reuses its memory (as the program's list
// does) never pays. Answers the bytes read.
template <typename Buffer>
std::size_t RawReadInto(const std::string& name, Buffer& buffer) {
    int fd = ::open(name.c_str(), O_RDONLY);
    if (fd < 0) return 0;
    const off_t end = ::lseek(fd, 0, SEEK_END);
    const std::size_t size = end > 0 ? static_cast<std::size_t>(end) : 0;
    if (buffer.size() < size) buffer.resize(size);
    std::size_t done = 0;
    ssize_t n;
    while (done < size && (n = ::pread(fd, buffer.data() + done, size - done, static_cast<off_t>(done))) > 0)
        done += static_cast<std::size_t>(n);
    ::close(fd);
    return done;
}

// The whole file read into fresh memory at once, as a reader of it would first do.
inline std::string RawRead(const std::string& name) {
    std::string text;
    RawReadInto(name, text);
    return text;
}
