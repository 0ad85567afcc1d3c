#pragma once

#include <QString>

// What every korvu-host command that writes into the output folder shares: the folder is
// checked before anything is stored, and each file takes a name no other run has taken.

// The output folder, absolute, checked before the job stores anything: created when missing,
// a folder, and one this user can write in (a file is made and removed in it). Raises with the
// cause in the user's words and where to give another folder (`onde`: the option, or the
// window's field).
QString PreparaPastaSaida(const QString& pasta, const QString& onde = QStringLiteral("--saida"));

// How a command uses the output folder. Every command that writes there follows one rule, applied
// before the command runs: the folder (the one given in --saida, or the current one for the
// commands that write there by default) is created when missing and checked as above; a command
// whose default is a folder of its own checks only the one given.
enum class TUsoPastaSaida {
    NaoUsa,             // writes no file into it
    AtualOuInformada,   // remessa, cobranca, boletos, duplicatas
    SoInformada,        // boleto, registro: without --saida, the module's private boleto folder
};
TUsoPastaSaida UsoPastaSaida(const QString& comando);

// A new file of the folder under a name no other run has: base + "-" + date and time
// ("20261215-201345") + extension, with "-2", "-3" ... when a run in the same second took it.
// The file is created empty and exclusively, so that two runs never write one over the other;
// the caller writes it (or removes it when the job fails: see TArquivoSaida).
QString ReservaArquivoSaida(const QString& pasta, const QString& base, const QString& extensao);

// One reserved output file, removed again unless the job kept it.
class TArquivoSaida {
public:
    TArquivoSaida(const QString& pasta, const QString& base, const QString& extensao)
        : caminho_(ReservaArquivoSaida(pasta, base, extensao))
    {
    }
    ~TArquivoSaida();
    TArquivoSaida(const TArquivoSaida&) = delete;
    TArquivoSaida& operator=(const TArquivoSaida&) = delete;

    const QString& Caminho() const { return caminho_; }
    void Mantem() { mantido_ = true; }

private:
    QString caminho_;
    bool mantido_ = false;
};
