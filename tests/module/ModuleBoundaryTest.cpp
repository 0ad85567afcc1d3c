// The module as any host meets it: a process that links nothing of ours loads it, finds its
// exports and nothing else, and the loader finds every symbol it needs.
#include <dlfcn.h>

#include <array>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <gtest/gtest.h>

namespace {

// Returns what the shell command writes to standard output; standard error is included only if the
// command redirects it. A failed popen gives an empty string and the exit status is dropped, so
// callers must first check that the text holds something expected.
std::string saidaDe(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), n);
    pclose(pipe);
    return out;
}

TEST(ModuleBoundary, LoadsInAProcessThatLinksNothingOfOurs)
{
    // RTLD_NOW resolves the functions during the load, so a missing one fails here and not at its
    // first call. dlsym on this handle also searches the module's dependencies, so a null below
    // covers those too.
    void* handle = dlopen(KORVU_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    for (const char* name : {"DBSync", "LibExit", "ex_gera_pagamento_eletronico_itau"})
        EXPECT_NE(dlsym(handle, name), nullptr) << name;
    // The module's globals and routines stay inside it.
    for (const char* name : {"DataModule_Library", "F_Erro", "_Z17BlocoPrincipalModulov"})
        EXPECT_EQ(dlsym(handle, name), nullptr) << name;
    EXPECT_EQ(dlclose(handle), 0);
}

TEST(ModuleBoundary, ExportsOnlyTheEntryPoints)
{
    std::istringstream lines(saidaDe("nm -D --defined-only --format=posix '" KORVU_MODULE_FILE "'"));
    std::set<std::string> exported;
    for (std::string line; std::getline(lines, line);) {
        // In this format the name comes first: "DBSync T 1a20 4c" is cut to "DBSync". The names
        // skipped next are supplied by the linker and the C runtime start-up files.
        const std::string name = line.substr(0, line.find(' '));
        if (name != "_edata" && name != "_end" && name != "__bss_start" && name != "_init" && name != "_fini")
            exported.insert(name);
    }
    // Without this check a failed nm would give an empty set and the loop would pass having tested
    // nothing.
    ASSERT_FALSE(exported.empty()) << "nm read no symbol of " KORVU_MODULE_FILE;
    for (const std::string& name : exported) {
        const bool entryPoint = name == "DBSync" || name == "LibExit" || name == "korvu_estado_sessao" || name == "korvu_gerar_boleto" ||
                                name == "korvu_registrar_boleto" || name == "korvu_titulo_pagar" || name == "korvu_liquidacao_receber" ||
                                name == "korvu_banco" || name == "korvu_devolucao_mercadoria" ||
                                name.rfind("ex_", 0) == 0;
        EXPECT_TRUE(entryPoint) << name;
    }
}

TEST(ModuleBoundary, TheLoaderResolvesEverySymbol)
{
    const std::string out = saidaDe("ldd -r '" KORVU_MODULE_FILE "' 2>&1");
    // Shows that ldd really ran and listed the dependencies; the two searches below would also
    // succeed on empty output.
    ASSERT_NE(out.find("libkorvu_platform.so"), std::string::npos) << out;
    EXPECT_EQ(out.find("undefined symbol"), std::string::npos) << out;
    EXPECT_EQ(out.find("not found"), std::string::npos) << out;
}

}  // namespace
