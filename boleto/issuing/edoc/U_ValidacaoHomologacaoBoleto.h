#pragma once

// The homologation key of a bank account's boleto settings: the settings joined into one text
// and enciphered, stored while the account is in homologation and compared field by field once
// it is approved. Divergences are kept per database user and check, so that two workstations
// checking at the same time never empty or mix each other's rows.

#include <QString>
#include <QStringList>
#include <QVariant>

class TDataSet;

struct THomologacaoBoleto {
    double Id_homologacao_boleto = 0;
    QVariant Homologado = QString();
    QString Chave_boleto;
    QString Data_chave_boleto;
    QString Usuario_chave_boleto;
    QString Versao_chave_boleto;
    QString Descricao_conta;
    double Sequencial_titulo_receber = 0;
    double Id_especie_cobranca = 0;
    double sequencial_conta_corrente = 0;
};

// What the check reads: the title's boleto row, the company's financial and receivables
// parameters, and the texts the generation prepared (agency data joined by "|", agency post,
// the boleto observation as stored).
struct TEntradaHomologacao {
    TDataSet* Boleto = nullptr;
    TDataSet* ParametrosFinanceiro = nullptr;
    TDataSet* ParametrosReceber = nullptr;
    QString DadosAgencia;
    QString PostoAgencia;
    QString Observacao;
    bool Lote = false;  // batch run: no modal window, the caller reads the divergences
};

// The labels of the key's 58 fields, in order.
const QStringList& RotulosChaveHomologacao();

THomologacaoBoleto& HomologacaoBoleto();
void LimparHomologacaoBoleto();
void CarregarHomologacaoBoleto(double sequencialContaCorrente, double idEspecieCobranca);
QString MontarChaveHomologacao(const TEntradaHomologacao& e);
void VerificarContaEmHomologacao(const TEntradaHomologacao& e);
// Divergences of this user's last check.
bool ExisteDivergenciaHomologacao();
// The divergences of the last check, as the divergence report lists them: "field: approved
// \"old\", now \"new\"", one per changed setting.
QStringList TextosDivergenciaHomologacao();
// Removes this user's divergence rows (other users' stay).
void ExcluirDivergenciasHomologacao();
// A warning of the check, shown once its writes are committed (no window while the database's
// write lock is held); empty in a batch run.
struct TAvisoHomologacao {
    QString Texto;
    QString Legenda;
};
TAvisoHomologacao GravarChaveHomologacao(const QString& chaveCifrada, bool lote);
TAvisoHomologacao ValidarChaveHomologacao(const QString& chave, bool lote);
TAvisoHomologacao CompararCamposChave(const QStringList& gravados, const QStringList& atuais, bool lote);
void RegistrarDivergenciaHomologacao(const QString& campo, const QString& antigo, const QString& novo);
