// A bare program linked the way the executables are, to check the Lua export on its own.
int main() { return 0; }
