// The `hexhold` command: a small program linked statically (no libraries for the system to load)
// that blocks the quit signals at its first instruction and then runs the game program, kept
// where an install keeps program files (HEXHOLD_LAUNCHED_PROGRAM, relative to this program's
// folder). The game loads some eighty shared libraries before any code of its own can run; the
// blocked mask lives on across exec, so a SIGINT, SIGTERM or SIGHUP in those milliseconds stays
// pending until the game's pre-initialiser has installed its handlers and unblocks them
// (app/platform/QuitSignals), and the signal gets the same answer as one during play.
#include <errno.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef HEXHOLD_LAUNCHED_PROGRAM
#error "HEXHOLD_LAUNCHED_PROGRAM names the game program, relative to this program's folder"
#endif

// The kernel's signal set (one bit per signal, bit n - 1 for signal n) that the entry blocks.
extern "C" const unsigned long hexhold_quit_signals =
    (1UL << (SIGINT - 1)) | (1UL << (SIGTERM - 1)) | (1UL << (SIGHUP - 1));

#define HEXHOLD_TEXT(x) #x
#define HEXHOLD_NUMBER(x) HEXHOLD_TEXT(x)

// The program's entry point where the build links it as such (-e, HEXHOLD_LAUNCHER_ENTRY): one
// rt_sigprocmask(SIG_BLOCK, quit signals) system call, then the C library's own _start with the
// registers the system gave (the stack pointer and the exit-function register untouched), so no
// instruction of the C library's start-up runs with the signals open.
#if defined(HEXHOLD_LAUNCHER_ENTRY) && defined(__x86_64__)
asm(R"(
  .text
  .globl hexhold_launcher_entry
  .type hexhold_launcher_entry, @function
hexhold_launcher_entry:
  mov %rdx, %r12
  mov $)" HEXHOLD_NUMBER(SYS_rt_sigprocmask) R"(, %eax
  xor %edi, %edi
  lea hexhold_quit_signals(%rip), %rsi
  xor %edx, %edx
  mov $8, %r10d
  syscall
  mov %r12, %rdx
  jmp _start
  .size hexhold_launcher_entry, . - hexhold_launcher_entry
)");
#define HEXHOLD_ENTRY_BLOCKS 1
#elif defined(HEXHOLD_LAUNCHER_ENTRY) && defined(__aarch64__)
asm(R"(
  .text
  .globl hexhold_launcher_entry
  .type hexhold_launcher_entry, %function
hexhold_launcher_entry:
  mov x19, x0
  mov x8, #)" HEXHOLD_NUMBER(SYS_rt_sigprocmask) R"(
  mov x0, #0
  adrp x1, hexhold_quit_signals
  add x1, x1, :lo12:hexhold_quit_signals
  mov x2, #0
  mov x3, #8
  svc #0
  mov x0, x19
  b _start
  .size hexhold_launcher_entry, . - hexhold_launcher_entry
)");
#define HEXHOLD_ENTRY_BLOCKS 1
#elif defined(HEXHOLD_LAUNCHER_ENTRY)
#error "the launcher's entry is written for x86-64 and AArch64 only"
#endif

namespace {

#ifndef HEXHOLD_ENTRY_BLOCKS
// A system without the entry above: as early as the C library lets code of ours run.
void BlockQuitSignals() {
  sigset_t quit;
  sigemptyset(&quit);
  sigaddset(&quit, SIGINT);
  sigaddset(&quit, SIGTERM);
  sigaddset(&quit, SIGHUP);
  sigprocmask(SIG_BLOCK, &quit, nullptr);
}
#endif

int Fail(const char* what, const char* path) {
  fprintf(stderr, "hexhold: %s %s: %s\n", what, path, strerror(errno));
  return 127;
}

}  // namespace

int main(int, char** argv) {
#ifndef HEXHOLD_ENTRY_BLOCKS
  BlockQuitSignals();
#endif
  char program[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", program, sizeof(program));
  if (length <= 0 || static_cast<size_t>(length) >= sizeof(program)) {
    errno = length < 0 ? errno : ENAMETOOLONG;
    return Fail("cannot find its own folder in", "/proc/self/exe");
  }
  program[length] = '\0';
  char* folderEnd = strrchr(program, '/');
  const size_t folderLength = static_cast<size_t>(folderEnd - program) + 1;
  if (folderLength + sizeof(HEXHOLD_LAUNCHED_PROGRAM) > sizeof(program)) {
    errno = ENAMETOOLONG;
    return Fail("cannot name the game program beside", program);
  }
  memcpy(folderEnd + 1, HEXHOLD_LAUNCHED_PROGRAM, sizeof(HEXHOLD_LAUNCHED_PROGRAM));
  execv(program, argv);
  return Fail("cannot start", program);
}
