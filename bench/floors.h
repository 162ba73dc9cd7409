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
