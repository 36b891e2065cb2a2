#include "records/FileSave.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

FileSaveOps g_ops;

// How many names beside the target a save tries before it gives up.
constexpr int kTempNameTries = 100;

// "<target>.tmp~", then "<target>.1.tmp~", "<target>.2.tmp~", ...
std::string TempName(const std::string& target, int attempt)
{
    if (attempt == 0)
        return target + ".tmp~";
    return target + "." + std::to_string(attempt) + ".tmp~";
}

} // namespace

bool IsWriteProtected(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return false;   // no file: nothing to protect
    if (!(st.st_mode & S_IWUSR))
        return true;
    // Another owner's file, a read-only medium: what opening it tells.
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    if (!f)
        return errno == EACCES || errno == EPERM || errno == EROFS;
    std::fclose(f);
    return false;
}

std::FILE* CreateNewFile(const std::string& path)
{
#ifdef _WIN32
    int fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0)
        return nullptr;
    std::FILE* f = _fdopen(fd, "wb");
    if (!f)
        _close(fd);
#else
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return nullptr;
    std::FILE* f = ::fdopen(fd, "wb");
    if (!f)
        ::close(fd);
#endif
    return f;
}

FileSaveOps SetFileSaveOps(const FileSaveOps& ops)
{
    FileSaveOps old = g_ops;
    g_ops = ops;
    return old;
}

ResultCode CFileSave::Begin(const std::string& target)
{
    Discard();
    if (target.empty() || IsWriteProtected(target))
        return RC_CANNOT_WRITE_FILE;
    for (int attempt = 0; attempt < kTempNameTries; ++attempt) {
        std::string name = TempName(target, attempt);
        if (name.size() > kMaxFilePath)
            return RC_CANNOT_WRITE_FILE;   // beyond what the system can name
        errno = 0;
        std::FILE* f = g_ops.createNew(name);
        if (f) {
            m_target = target;
            m_temp = name;
            m_file = f;
            return RC_OK;
        }
        if (errno != EEXIST)
            break;   // a missing folder, no right to create: no other name helps
    }
    return RC_CANNOT_OPEN_FILE;
}

std::FILE* CFileSave::TakeFile()
{
    std::FILE* f = m_file;
    m_file = nullptr;
    return f;
}

bool CFileSave::Commit()
{
    if (m_temp.empty())
        return false;
    if (m_file) {
        // Never taken: nothing was written.
        Discard();
        return false;
    }
    // The target may have been protected while the file was written.
    const bool done = !IsWriteProtected(m_target) && g_ops.replace(m_temp, m_target);
    if (!done)
        std::remove(m_temp.c_str());
    m_temp.clear();
    m_target.clear();
    return done;
}

void CFileSave::Discard()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temp.empty())
        std::remove(m_temp.c_str());
    m_temp.clear();
    m_target.clear();
}
