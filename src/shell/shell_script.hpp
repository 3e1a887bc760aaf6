#pragma once
// Play-script commands of the shell:
//   pref-int KEY N      sets the integer preference KEY to N (and flushes), as
//                       a screen that is not built yet would have set it
//   expect-pref KEY N   fails unless the integer preference KEY reads N
namespace tussle {

void registerShellScript();

}  // namespace tussle
