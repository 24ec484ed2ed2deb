// Loaded into kalmiro by LD_PRELOAD for one test: every move of a file offset fails, so that
// giving unread input back to a file fails as it would on a file that refuses it.

#include <cerrno>
#include <sys/types.h>

extern "C" {

off_t lseek(int /*fd*/, off_t /*offset*/, int /*whence*/)
{
    errno = EIO;
    return -1;
}

off64_t lseek64(int /*fd*/, off64_t /*offset*/, int /*whence*/)
{
    errno = EIO;
    return -1;
}
}
