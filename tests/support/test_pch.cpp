// The program that carries the test programs' precompiled GoogleTest header; it does nothing.
int main() { return 0; }
