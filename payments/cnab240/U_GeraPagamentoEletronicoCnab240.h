#pragma once
// A CNAB 240 payment job on the remittance skeleton: the dialect's checks in the validation
// pass, then the batch frame writes the file from the host's batch query and the payables
// reopened per batch, checking every record as it goes.
#include <QString>

class TDialetoCnab240;
class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;
struct TLeiauteArquivoRemessa;

void ExecutaRemessaCnab240(TF_Enviar_Pagamento_Banco** envio, TF_Enviar_Pagamento_Banco_Senha* senha,
                           const TDialetoCnab240& dialeto, const QString& tagPrograma, bool verificaCnpjCpf);

// What the skeleton's read-back check knows of a CNAB 240 file.
TLeiauteArquivoRemessa LeiauteCnab240();
