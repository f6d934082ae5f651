// Entry point; the engine and the shell take over from here.
int main() { return 0; }
