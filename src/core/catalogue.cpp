#include "catalogue.h"

#include <stdexcept>

namespace mv {

// Catalogue order is not alphabetical order; whatever shows the names sorted
// sorts them itself.
const char *const Paises[NumPaises] = {
    "Afeganistão", "Africa do Sul", "Albânia", "Argélia", "Alemanha",
    "Andorra", "Angola", "Antígua e Barbuda", "Arábia Saudita", "Argentina",
    "Arménia", "Austrália", "Austria", "Azerbaijão", "Bahamas",
    "Bahrein", "Bangladesh", "Barbados", "Bélgica", "Belize",
    "Benim", "Bielorrússia", "Birmânia", "Bolívia", "Bósnia e Herzegovina",
    "Botsuana", "Butão", "Brasil", "Brunei", "Bulgária",
    "Burkina Faso", "Burundi", "Camboja", "Camarões", "Canadá",
    "Cabo Verde", "Chile", "China", "Chipre", "Colômbia",
    "Comores", "Congo", "Coreia do Norte", "Coreia do Sul", "Costa Rica",
    "Costa do Marfim", "Croácia", "Cuba", "Dinamarca", "Djibuti",
    "Dominica", "Egito", "Emirados Árabes Unidos", "Equador", "Eritreia",
    "Espanha", "Estónia", "Estado Unidos", "Etiópia", "Fiji",
    "Finlândia", "França", "Gabão", "Gâmbia", "Geórgia",
    "Gana", "Grécia", "Granada", "Guatemala", "Guiné",
    "Guiné Bissau", "Guiné Equatorial", "Guiana", "Haiti", "Honduras",
    "Hungria", "India", "Indonésia", "Iraque", "Irão",
    "Irlanda", "Islândia", "Israel", "Itália", "Jamaica",
    "Japão", "Jordânia", "Cazaquistão", "Quénia", "Quirguistão",
    "Kiribati", "Kosovo", "Kuwait", "Laos", "Lesoto",
    "Letónia", "Líbano", "Libéria", "Líbia", "Liechtenstein",
    "Lituânia", "Luxemburgo", "Macedónia", "Madagáscar", "Malásia",
    "Malauí", "Maldivas", "Mali", "Malta", "Marrocos",
    "Ilhas Marshall", "Maurícia", "Mauritânia", "México", "Micronésia",
    "Moldávia", "Mónaco", "Mongólia", "Montenegro", "Moçambique",
    "Namíbia", "Nauru", "Nepal", "Nicarágua", "Níger",
    "Nigéria", "Noruega", "Nova Zelândia", "Omã", "Uganda",
    "Uzbequistão", "Paquistão", "Palau", "Palestina", "Panamá",
    "Papua Nova Guiné", "Paraguai", "Países Baixos", "Peru", "Filipinas",
    "Polónia", "Portugal", "Qatar", "República Democrática do Congo", "República Centro-Africana",
    "República Dominicana", "República Checa", "Roménia", "Reino Unido", "Rússia",
    "Ruanda", "São Cristóvão", "São Vicente", "Santa Lúcia", "San Marino",
    "Salomão", "El Salvador", "Samoa", "São Tomé e Príncipe", "Senegal",
    "Sérvia", "Seychelles", "Serra Leoa", "Singapura", "Eslováquia",
    "Eslovénia", "Somália", "Sudão", "Sudão do Sul", "Sri Lanka",
    "Suécia", "Suíça", "Suriname", "Suazilândia", "Síria",
    "Tadjiquistão", "Taiwan", "Tanzânia", "Chade", "Tailândia",
    "Timor Leste", "Togo", "Tonga", "Trindade e Tobago", "Tunísia",
    "Turquemenistão", "Turquia", "Tuvalu", "Ucrânia", "Uruguai",
    "Vanuatu", "Vaticano", "Venezuela", "Vietnam", "Iémen",
    "Zâmbia", "Zimbábue",
};

QString NomePais(int indice) {
    if (indice < 0 || indice >= NumPaises)
        throw std::out_of_range("country index out of range");
    return QString::fromUtf8(Paises[indice]);
}

} // namespace mv
