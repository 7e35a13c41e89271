# Filled in with the statement catalogue checks.
