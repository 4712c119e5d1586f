// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "acting_user.h"

#include "store_path.h"
#include "totals_store.h"

#include <QByteArray>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace mv {

namespace {

// The raw calls change the calling thread alone; the C library's setgroups
// would change every thread of the program.
long setThreadGroups(const std::vector<gid_t> &groups) {
    return ::syscall(SYS_setgroups, groups.size(), groups.data());
}
long setThreadFsGid(gid_t gid) {
    return ::syscall(SYS_setfsgid, gid);
}
long setThreadFsUid(uid_t uid) {
    return ::syscall(SYS_setfsuid, uid);
}
// The thread's identity now: an id of -1 changes nothing, and the old one comes back.
bool threadIs(uid_t uid, gid_t gid) {
    return static_cast<uid_t>(::syscall(SYS_setfsuid, uid_t(-1))) == uid &&
           static_cast<gid_t>(::syscall(SYS_setfsgid, gid_t(-1))) == gid;
}

// Who owns the configuration home: the owner of its nearest part that exists, not following
// that part if it is a link, so a user's link is judged as theirs wherever it leads.
struct stat ownerOfConfigHome() {
    QByteArray path = storePath::configHome();
    struct stat st {};
    while (::lstat(path.constData(), &st) != 0) {
        const qsizetype slash = path.lastIndexOf('/');
        if (slash <= 0) {
            ::lstat("/", &st);
            break;
        }
        path.truncate(slash);
    }
    return st;
}

// The owner's groups as their login gives them; a user with no entry has the group of the
// configuration home alone.
std::vector<gid_t> groupsOf(uid_t uid, gid_t &primary) {
    passwd entry{};
    passwd *found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {primary};
    primary = found->pw_gid;
    int count = 64;
    std::vector<gid_t> groups(count);
    if (::getgrouplist(found->pw_name, primary, groups.data(), &count) < 0) {
        groups.resize(count);
        ::getgrouplist(found->pw_name, primary, groups.data(), &count);
    }
    groups.resize(count);
    return groups;
}

// Root's own groups, read once before any thread takes on another's.
const std::vector<gid_t> &rootGroups() {
    static const std::vector<gid_t> groups = [] {
        const long count = ::syscall(SYS_getgroups, 0, nullptr);
        std::vector<gid_t> list(count > 0 ? count : 0);
        ::syscall(SYS_getgroups, list.size(), list.data());
        return list;
    }();
    return groups;
}

} // namespace

ActingUser::ActingUser() : uid_(::geteuid()) {
    if (uid_ != 0)
        return;
    const struct stat home = ownerOfConfigHome();
    if (home.st_uid == 0)
        return;
    gid_t gid = home.st_gid;
    const std::vector<gid_t> groups = groupsOf(home.st_uid, gid);
    rootGroups();
    switched_ = true;
    setThreadGroups(groups);
    setThreadFsGid(gid);
    setThreadFsUid(home.st_uid);
    uid_ = home.st_uid;
    ok_ = threadIs(home.st_uid, gid);
    if (!ok_)
        qCWarning(storeLog, "cannot work as user %u, the owner of %s", unsigned(home.st_uid),
                  storePath::configHome().constData());
}

ActingUser::~ActingUser() {
    if (!switched_)
        return;
    setThreadFsUid(::geteuid());
    setThreadFsGid(::getegid());
    setThreadGroups(rootGroups());
}

} // namespace mv
