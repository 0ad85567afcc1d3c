#pragma once

// U_KORVU: the module's shared routines (database lookups, configuration, key lists,
// query-text switching, the text cipher and the barcode check digit).

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class TParams;
class TQuery;

// --- Lookups and values (each runs its own query on "Data_Base") ---
QVariant BuscaValor(const QString& tabela, const QString& coluna, const QString& colunaChave,
                    const QString& condicao, const QVariant& valorChave);
std::unique_ptr<TParams> BuscaRegistro(const QString& tabela, const QString& colunas, const QString& colunaChave,
                                       const QString& condicao, const QVariant& valorChave);
QVariant LeConfiguracao(const QString& coluna);
std::unique_ptr<TQuery> AbreConsulta(const QString& sql);
double ProximoSequencial(const QString& sequencia);
QDateTime DataServidor();
QString UsuarioBanco();
int CodigoUsuarioBanco();
QVariant EmpresaAtual();                    // the session's current company
QString NomeEmpresa(double codigoEmpresa);  // "<Todas>" for 0 or less
QImage LogotipoEmpresa();                   // null image when there is none or anything fails
QString RamoAtividadeEmpresa(double codigoEmpresa);
int EntidadeAtiva(double idEntidade);
int LiberacaoVencimentoPagar(const QString& numeroTitulo, const QString& usuarioLiberado, double codigoEmpresa,
                             double codigoFornecedor, const QDate& dataVencimento);
QString FormataNumeroTituloReceber(const QString& numeroTitulo, const QString& separador, const QString& formato,
                                   double codigoEmpresa, int parcela);

// --- Key lists in KORVU.CLAUSULA_IN ---
void LimpaClausulaIn(int chave);
void InsereClausulaIn(int chave, const QVariant& valor);

// --- Query texts ---
QString SubstituiTexto(const QString& texto, const QString& procurado, const QString& substituto);
void SubstituiNoSQL(TQuery& query, const QString& procurado, const QString& substituto);
void AlternaBlocoSQL(TQuery& query, const QStringList& tags, bool ativar);
QString AlternaBlocoSQL(const QString& sql, const QStringList& tags, bool ativar);

// --- Checks ---
bool RegistroAlterado(const TQuery* query);
bool VerificaHomologacaoBoleto(const QString& numeroConta, bool avisar, double sequencialContaCorrente,
                               double idEspecieCobranca);
bool VerificaPermissaoAcao(const QString& acao, const QString& formulario);

// --- Connection parameters left by the host in KORVU.KORVU_SESSION (read once, then deleted) ---
QString ParametrosSessaoBDE();

// --- Text cipher (reversible, for short texts): mode "E" enciphers, "D" deciphers ---
QString Criptografa(const QString& modo, const QString& texto, const QString& chave);

// Check digit of a 44-digit barcode (position 5), as the CNAB 240 writers compute it.
int CalculaDigitoCodigoBarras(const QString& codigo);
