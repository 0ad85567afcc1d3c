#pragma once

// Stand-in for the COM boleto component "CobreBemX.ContaCorrente": it holds the account, the
// boleto defaults and the collection documents the module gives it, and prints them through a
// renderer that the module installs (the boleto engine), so that the component's output is
// the engine's. Its files live in the user's private boleto folder.

#include <QList>
#include <QString>
#include <QStringList>

struct TCobreBemXEmailSacado {
    QString Nome;
    QString Endereco;
};

struct TCobreBemXDocumento {
    QString NumeroDocumento, NomeSacado, CNPJSacado, CPFSacado;
    QString EnderecoSacado, BairroSacado, CidadeSacado, EstadoSacado, CepSacado;
    QString DataDocumento, DataProcessamento, DataVencimento;  // "dd/mm/yyyy"
    QString ValorDocumento;
    QString ValorJurosDiaAtraso, PercentualJurosDiaAtraso;
    QString valorMultaAtraso, PercentualMultaAtraso;
    QString ValorDesconto, ValorOutrosAcrescimos;
    QString NossoNumero;
    bool CalculaDacNossoNumero = false;
    struct {
        QString Demonstrativo;
        QString InstrucoesCaixa;
    } PadroesBoleto;
    QList<TCobreBemXEmailSacado> EnderecosEmailSacado;
    struct {
        int Imprime = 0, EnviaEmail = 0, GravaRemessa = 0;
    } ControleProcessamentoDocumento;
};

struct TCobreBemXPadroesEmail {
    QString Servidor;
    int Porta = 25;
    QString Usuario;
    QString Senha;  // from the deployment settings; never printed, logged or stored
    QString URLImagensCodigoBarras, URLLogotipo;
    QString Assunto;
    QString EmailFromEndereco, EmailFromNome;
    int FormaEnvio = 0;
};

struct TCobreBemXPadroesImpresso {
    QString CaminhoImagensCodigoBarras, ArquivoLogotipo;
    QString LayoutBoleto, HTMLReciboPersonalizado;
    int MargemSuperior = 0;
};

class TCobreBemXContaCorrente {
public:
    // Renders the account's documents; answers the files written. Installed by the module while
    // it is loaded (a plain function: nothing of the module runs after it is unloaded).
    using TImpressora = QStringList (*)(const TCobreBemXContaCorrente&);
    static void DefinirImpressora(TImpressora impressora);

    QString CodigoAgencia, NumeroContaCorrente, CodigoCedente;
    QString InicioNossoNumero, FimNossoNumero, ProximoNossoNumero;
    QString CodigoBanco;
    // The account's portfolio, which the real component reads from its licence file.
    QString Carteira;
    // The payee printed in the beneficiary box, name and CPF or CNPJ (digits), which the real
    // component reads from its licence file too.
    QString NomeCedente, CnpjCpfCedente;
    // Digits of the nosso número the account's bank takes, as a mask of "9"s.
    QString MascaraNossoNumero = QStringLiteral("99999999999");
    struct {
        TCobreBemXPadroesEmail PadroesBoletoEmail;
        TCobreBemXPadroesImpresso PadroesBoletoImpresso;
    } PadroesBoleto;
    QList<TCobreBemXDocumento> DocumentosCobranca;
    QStringList ArquivosGerados;

    TCobreBemXDocumento& AdicionarDocumento();
    // Prints every document without preview; raises Exception when no renderer is installed or
    // the renderer fails.
    void ImprimeBoletosSemPreview();
};
