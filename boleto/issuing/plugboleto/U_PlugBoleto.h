#pragma once

// The client of the boleto-registration web service (PlugBoleto): its endpoints, the HTTPS
// client with the software house's identification headers, the inclusion of a title's boleto,
// the PDF of a registered boleto, the print of a set of titles, the discard of a failed boleto,
// and the history of every exchange (KORVU_FIN.PKG_HISTORICO_PLUGBOLETO).
//
// Deployment settings: PLUGBOLETO_URL_REGISTRO and PLUGBOLETO_URL_REGISTRO_SANDBOX (host of the
// API paths), PLUGBOLETO_URL_IMPRESSAO and PLUGBOLETO_URL_IMPRESSAO_SANDBOX (host of the PDF by
// protocol), PLUGBOLETO_CNPJ_SH, PLUGBOLETO_TOKEN_SH, PLUGBOLETO_CNPJ_CEDENTE (used when the
// dataset has no CNPJ), PLUGBOLETO_CA_FILE (extra authorities to trust), PLUGBOLETO_TIMEOUT
// (milliseconds per request), PLUGBOLETO_PDF_TENTATIVAS and PLUGBOLETO_PDF_ESPERA (how often and
// how long apart the rendered PDF is asked for).

#include "platform/core/Exception.h"
#include "platform/net/ClienteHttps.h"

#include <QByteArray>
#include <QDate>
#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TDataSet;

class TServicosPlugBoleto {
public:
    void SetProducao(const QString& valor) { FProducao = valor; }

    QString UploadArquivoRetornoRemessa() const;
    QString ConsultaArquivoRetornoRemessa() const;
    QString IncluiServicoBoleto() const;
    QString DescartaServicoBoleto() const;
    QString ConsultaBoleto() const;
    QString SolicitandoPDF() const;
    QString ProtocoloPDF() const;
    QString GeraArquivoRemessa() const;
    QString GeraArquivoRemessaBaixa() const;
    QString ConsultaRemessaBaixa() const;
    QString ConsultaRemessaAlteracao() const;
    QString GeraArquivoRemessaAlteracao() const;
    QString IncluiContaCorrente() const;
    QString AlteraContaCorrente() const;
    QString IncluiConvenioConta() const;
    QString AlteraConvenioConta() const;

private:
    QString Registro(bool alterna) const;
    QString Impressao(bool alterna) const;
    QString FProducao;
};

// A status outside 2xx: the status and the answer's text.
class EPlugBoletoProtocolo : public Exception {
public:
    EPlugBoletoProtocolo(int status, const QByteArray& corpo, const QString& mensagem)
        : Exception(mensagem), Status(status), Corpo(corpo) {}
    int Status;
    QByteArray Corpo;
};

struct TRespostaPlugBoleto {
    int Status = 0;
    QByteArray Corpo;
    QString TipoConteudo;
};

// The requests of one routine in the module's HTTPS client (platform/net) with the service's
// rules: JSON bodies in UTF-8, the identification headers, extra authorities from
// PLUGBOLETO_CA_FILE, no client certificate, no redirect followed, the software house's token
// masked in every text taken from an answer.
class TClienteHTTPPlugBoleto {
public:
    QList<QPair<QByteArray, QByteArray>> Cabecalhos;  // in the order they are sent
    int TimeOut = 60000;

    // Throws Exception for a failed exchange (no whole answer, an answer over its limit, a
    // damaged PDF, a header refused) and EPlugBoletoProtocolo for a status outside 2xx.
    TRespostaPlugBoleto Get(const QString& url, TConteudoHttps conteudo = TConteudoHttps::Json) const;
    TRespostaPlugBoleto Post(const QString& url, const QByteArray& corpo) const;

    // A text taken from an answer, with the token masked.
    QString Mascarar(const QString& texto) const;
    // An answer's text for a message: decoded, masked, at most 500 characters.
    QString TextoParaMensagem(const QByteArray& corpo) const;

private:
    TRespostaPlugBoleto Enviar(const QByteArray& metodo, const QString& url, const QByteArray& corpo, TConteudoHttps conteudo) const;
    TRegrasHttps Regras(TConteudoHttps conteudo) const;
};

struct TDadosBoleto {
    double sequencialTitulo = 0;
    double valorBoleto = 0;
    QString nomeArquivo, origem, justificativa;
    QString identificador;  // the service's integration id: its PDF is stored once on the title
    QByteArray arquivoBoleto;
};

struct tLogBoleto {
    double sequencial_ttulo_receber = 0;
    QString json_envio, json_retorno, resultado, mensagem;
};

struct tplugBoleto {
    QString id_integracao, situacao;
};

std::unique_ptr<TClienteHTTPPlugBoleto> CriarClienteHTTPPlugBoleto(const TDataSet* dados);
void ConfigurarAmbientePlugBoleto(const TDataSet* dados, TServicosPlugBoleto& servicos);

void IncluirBoletosPlugBoleto(TDataSet* inclusao, TDataSet* mensagens);
void SolicitarPDFBoleto(TDataSet* pdf, const QString& justificativa);
void ImprimirBoletosPlugBoleto(TDataSet* pdf);
tplugBoleto ConsultarSituacaoBoleto(const TDataSet* inclusao);
void DescartarBoletoPlugBoleto(const TDataSet* dados, const QString& identificador);
void GravarIntegracaoTitulo(const QString& identificador, double titulo, const QString& tipoRemessa);
QString TipoRemessaContaCorrente(double conta);
void RegistrarLogPlugBoleto(const tLogBoleto& log);
// False (after showing the database's text) when the row could not be written.
bool GravarBoletoPDF(const TDadosBoleto& dados, const QString& justificativa);
void VerificarCertificadoPlugBoleto(const TDataSet* inclusao);

// Readers of a parsed answer.
QString LerResultadoInclusao(const QJsonDocument& resposta);
QString LerIdIntegracaoSucesso(const QJsonDocument& resposta);
QString LerIdIntegracaoFalha(const QJsonDocument& resposta);
QString LerErrosFalha(const QJsonDocument& resposta);
QString LerProtocoloPDF(const QJsonDocument& resposta);

// A name from the service made safe as a file name: only letters A-Z a-z, digits, '.', '_' and '-'.
QString NomeArquivoSeguro(const QString& nome);

// The workstation's date (tests fix it).
void SetRelogioPlugBoleto(std::function<QDate()> relogio);
