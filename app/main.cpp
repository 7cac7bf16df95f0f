// The command line and the backend choice land here with the engine.
int main() { return 0; }
