#pragma once

// The user's row in Logins, which says which running program owns the login.
namespace vm::inline data {

/// Records this program's login under a fresh token, asking first when that takes another login over.
[[nodiscard]] bool LoginUser();

/// Whether this program still owns the login; when it does not, the user has been told why.
[[nodiscard]] bool CheckLogin();

/// Deletes the row, unless another login has taken it over.
void Logout();

}
