// The module-level state of the hosted program, as a new process gets it.
//
// A real process starts with every module variable at its initial value, straight from the
// program's image. On the simulated desktop the program lives inside the console or test process
// and is started many times, so each module that keeps variables registers them here, and the
// desktop gives them back their initial values whenever the hosted application's process starts
// (Desk::LaunchOwn) and whenever the desktop itself is reset (a fresh machine).
//
// A module registers once, with one namespace-scope line in its own .cpp file, written after
// the variables it names:
//
//   const desk::ModuleState state("Paste", GoNext);                 // values remembered now
//   const desk::ModuleState state("forPlefs", ResetToInitialValues);  // or a reset function
//
// The first form remembers the variables' values during static initialisation, which are the
// values a new process starts with, and assigns them back on every reset. The stand-ins register
// their per-process state (the running application object, its windows, its user defaults) the
// same way.
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

namespace desk {

class ModuleState {
 public:
  // Resets by calling `reset`.
  ModuleState(std::string name, std::function<void()> reset);

  // Resets by assigning the values these variables hold now.
  template <class... T>
  requires(sizeof...(T) > 0 && (std::is_copy_assignable_v<T> && ...) &&
           !(std::is_invocable_v<T&> && ...)) ModuleState(std::string name, T&... variables)
      : ModuleState(std::move(name), [initial = std::tuple<T...>(variables...), &variables...] {
          std::tie(variables...) = initial;
        }) {}

  ModuleState(const ModuleState&) = delete;
  ModuleState& operator=(const ModuleState&) = delete;
};

// Gives every registered module its initial state, in the order of registration.
void ResetModuleStates();

// The names of the registered modules, in the order of registration.
std::vector<std::string> ModuleStateNames();

}  // namespace desk
