// A SQLite file system for tests that makes one folder misbehave the way a real disk can, without
// mounting anything (and as root, whom file modes do not stop): read-only, or full after a
// number of bytes. Installed as the default while it lives; every other path is untouched.
#pragma once
#include <sqlite3.h>

#include <cstring>
#include <string>

namespace vxtest {

class FaultVfs {
 public:
  enum class Mode { Healthy, ReadOnly, Full };

  explicit FaultVfs(std::string folder) : folder_(std::move(folder) + "/") {
    base_ = sqlite3_vfs_find(nullptr);
    vfs_ = *base_;
    vfs_.zName = "vexlor-test-faults";
    vfs_.szOsFile = int(sizeof(Wrapped)) + base_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &FaultVfs::Open;
    vfs_.xDelete = &FaultVfs::Delete;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FaultVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(base_, 1);
  }
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  void SetReadOnly() { mode_ = Mode::ReadOnly; }
  // Writes into the folder fail with "database or disk is full" once bytes more have gone in.
  void SetFullAfter(long long bytes) {
    mode_ = Mode::Full;
    budget_ = bytes;
  }
  void SetHealthy() { mode_ = Mode::Healthy; }

 private:
  // Our file: the methods table first, then the base file system's own file.
  struct Wrapped {
    sqlite3_file head;
    FaultVfs* owner;
    sqlite3_file* real;
    bool ours;  // in the misbehaving folder
  };

  bool Ours(const char* path) const { return path && std::strncmp(path, folder_.c_str(), folder_.size()) == 0; }

  static FaultVfs* Self(sqlite3_vfs* v) { return static_cast<FaultVfs*>(v->pAppData); }

  static int Open(sqlite3_vfs* v, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    FaultVfs* self = Self(v);
    if (!self->Ours(name) || self->mode_ != Mode::ReadOnly) return OpenWrapped(self, name, file, flags, outFlags);
    // A read-only folder: nothing new, and what is there opens for reading only.
    if (flags & SQLITE_OPEN_CREATE) {
      int exists = 0;
      self->base_->xAccess(self->base_, name, SQLITE_ACCESS_EXISTS, &exists);
      if (!exists) return SQLITE_CANTOPEN;
    }
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_DELETEONCLOSE)) | SQLITE_OPEN_READONLY;
    return OpenWrapped(self, name, file, flags, outFlags);
  }

  static int OpenWrapped(FaultVfs* self, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* w = reinterpret_cast<Wrapped*>(file);
    // The base file lives in the room after our header.
    w->real = reinterpret_cast<sqlite3_file*>(w + 1);
    w->owner = self;
    w->ours = self->Ours(name);
    w->head.pMethods = nullptr;
    int rc = self->base_->xOpen(self->base_, name, w->real, flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    w->head.pMethods = &kMethods;
    return SQLITE_OK;
  }

  static int Delete(sqlite3_vfs* v, const char* name, int syncDir) {
    FaultVfs* self = Self(v);
    if (self->Ours(name) && self->mode_ == Mode::ReadOnly) return SQLITE_IOERR_DELETE;
    return self->base_->xDelete(self->base_, name, syncDir);
  }

  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<Wrapped*>(f)->real; }
  // The mode, for a file of the folder; Healthy for any other.
  static Mode ModeOf(sqlite3_file* f) {
    auto* w = reinterpret_cast<Wrapped*>(f);
    return w->ours ? w->owner->mode_ : Mode::Healthy;
  }

  static int Close(sqlite3_file* f) { return Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK; }
  static int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); }
  static int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    Mode m = ModeOf(f);
    if (m == Mode::ReadOnly) return SQLITE_READONLY;
    if (m == Mode::Full) {
      FaultVfs* self = reinterpret_cast<Wrapped*>(f)->owner;
      if (self->budget_ < n) return SQLITE_FULL;
      self->budget_ -= n;
    }
    return Real(f)->pMethods->xWrite(Real(f), b, n, o);
  }
  static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (ModeOf(f) == Mode::ReadOnly) return SQLITE_READONLY;
    return Real(f)->pMethods->xTruncate(Real(f), size);
  }
  static int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
  static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
  static int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
  static int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
  static int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
  static int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
  static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
  static int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
  static int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // A read-only folder cannot make the WAL index either.
    if (ModeOf(f) == Mode::ReadOnly) return SQLITE_READONLY_CANTINIT;
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
  }
  static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
  }
  static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
  static int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
  static int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
    // No memory-mapped pages: every read goes through Read.
    (void)f, (void)o, (void)n;
    *p = nullptr;
    return SQLITE_OK;
  }
  static int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
    (void)o, (void)p, (void)f;
    return SQLITE_OK;
  }

  static inline const sqlite3_io_methods kMethods = {
      3,          &Close,       &Read,        &Write,       &Truncate,  &Sync,     &FileSize,
      &Lock,      &Unlock,      &CheckReservedLock,         &FileControl, &SectorSize, &DeviceCharacteristics,
      &ShmMap,    &ShmLock,     &ShmBarrier,  &ShmUnmap,    &Fetch,     &Unfetch};

  std::string folder_;
  sqlite3_vfs* base_;
  sqlite3_vfs vfs_;
  Mode mode_ = Mode::Healthy;
  long long budget_ = 0;
};

}  // namespace vxtest
